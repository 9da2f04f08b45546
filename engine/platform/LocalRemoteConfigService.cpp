/*
 * Answers lookups from a map that is filled from a JSON file or handed over by SetValues. Load
 * drops the old values first and sets the ready flag only after the whole file has passed its
 * checks. Reload and SetValues announce changes through onUpdated_.
 */
#include "engine/platform/LocalRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonInput.h"
#include "engine/platform/TextFile.h"

namespace engine {

LocalRemoteConfigService::LocalRemoteConfigService(std::filesystem::path directory) {
    if (directory.empty()) return;
    path_ = directory / c_FileName;
    Load();
}

std::string LocalRemoteConfigService::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!ready_) return defaultValue;
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void LocalRemoteConfigService::Load() {
    ready_ = false;
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec) && !TextFile::IsSomethingElse(path_)) return;

    std::string content, error;
    if (!TextFile::Read(path_, content, error)) {
        Log::Error("[RemoteConfig] {} can't be read ({}); the remote configuration is not ready", path_.string(), error);
        return;
    }
    nlohmann::json doc;
    std::string problem;
    if (!JsonInput::Parse(content, doc, problem)) {
        problem = "it is " + problem;
    } else if (!doc.is_object()) {
        problem = "the top level is not an object";
    } else {
        // One value of another type rejects the file: {"a": "1", "b": 2} leaves neither key
        // available.
        for (auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                problem = "the value of \"" + key + "\" is not a text";
                break;
            }
        }
    }
    if (!problem.empty()) {
        Log::Error("[RemoteConfig] {} is broken: {}; the remote configuration is not ready", path_.string(), problem);
        return;
    }
    for (auto& [key, value] : doc.items()) values_[key] = value.get<std::string>();
    ready_ = true;
}

bool LocalRemoteConfigService::Reload() {
    // Values given through SetValues survive here because there is no file to replace them; with a
    // path, Load below discards them.
    if (path_.empty()) return ready_;
    const bool wasReady = ready_;
    Load();
    // Load clears ready_, so the earlier state had to be saved. Going from not ready to not ready
    // raises nothing.
    if (ready_ || wasReady) onUpdated_.Raise();
    return ready_;
}

void LocalRemoteConfigService::SetValues(std::map<std::string, std::string> values) {
    values_ = std::move(values);
    ready_ = true;
    onUpdated_.Raise();
}

}  // namespace engine
