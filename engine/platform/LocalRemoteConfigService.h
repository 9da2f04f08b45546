#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/RemoteConfigService.h"

namespace engine {

// Remote configuration of the desktop build, read from "remote_config.json" in the save
// directory: one JSON object whose values are texts, e.g. {"debug_v": "1.4"}.
// No file: not ready. A broken file is reported (file and problem) and leaves it not ready.
// The file is read on construction (quietly, nobody listens yet) and again by Reload.
class LocalRemoteConfigService : public RemoteConfigService {
public:
    static constexpr const char* c_FileName = "remote_config.json";

    explicit LocalRemoteConfigService(std::filesystem::path directory);

    bool IsReady() const override { return ready_; }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;

    // Reads the file again, as a fetch of the configuration would. Raises OnUpdated when a
    // configuration was read, or when the one held before is gone. Answers IsReady().
    // Without a save directory there is no file, and nothing changes.
    bool Reload();

    // A configuration that arrived by other means (in-memory use, tests): ready with these
    // values; raises OnUpdated.
    void SetValues(std::map<std::string, std::string> values);

    const std::filesystem::path& FilePath() const { return path_; }

private:
    void Load();

    std::filesystem::path path_;
    std::map<std::string, std::string> values_;
    bool ready_ = false;
};

}  // namespace engine
