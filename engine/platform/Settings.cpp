/*
 * Holds settings in one map per kind and mirrors them to a JSON file with one object per kind.
 * Loading is all or nothing: entries are checked as they are taken, and the first fault empties
 * the maps and sets the file aside. Setters change only memory, and Save writes all the maps
 * together. While a batch is open Save just leaves a mark, which the outermost batch turns into
 * one write as it ends.
 */
#include "engine/platform/Settings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonInput.h"
#include "engine/platform/TextFile.h"

namespace engine {

Settings::Settings(std::filesystem::path directory) {
    if (!directory.empty()) {
        path_ = directory / c_FileName;
        Load();
    }
}

void Settings::Load() {
    // Cleared before anything else, so a reload discards unsaved values even when there is no
    // file.
    DeleteAll();
    quarantined_.clear();
    if (path_.empty()) return;
    std::error_code ec;
    // A missing file is a normal first start. A link to nothing does not count as existing, but
    // goes on to fail in Read and is set aside.
    if (!std::filesystem::exists(path_, ec) && !TextFile::IsSomethingElse(path_)) return;
    std::string content, error;
    const bool read = TextFile::Read(path_, content, error);
    try {
        if (!read) throw std::runtime_error(error);
        nlohmann::json doc;
        std::string problem;
        if (!JsonInput::Parse(content, doc, problem)) throw std::runtime_error("it is " + problem);
        if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
        for (const char* section : {"ints", "floats", "strings"})
            if (doc.contains(section) && !doc[section].is_object())
                throw std::runtime_error(std::string("\"") + section + "\" is not an object");
        // a number that does not fit its kind would otherwise be cut down to a wrong value unseen
        if (doc.contains("ints"))
            for (auto& [k, v] : doc["ints"].items()) {
                // The unsigned test is needed because converting to int64_t can wrap:
                // 18446744073709551615 becomes -1 and would pass both range checks before it.
                if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
                    v.get<int64_t>() > std::numeric_limits<int>::max() ||
                    (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())))
                    throw std::runtime_error("ints." + k + " is not a whole number that fits an int");
                ints_[k] = v.get<int>();
            }
        if (doc.contains("floats"))
            for (auto& [k, v] : doc["floats"].items()) {
                // Whole numbers are accepted too. 1e39 is a valid double but exceeds the float
                // maximum of about 3.4e38, so it is refused.
                if (!v.is_number() || !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
                    throw std::runtime_error("floats." + k + " is not a number that fits a float");
                floats_[k] = v.get<float>();
            }
        if (doc.contains("strings"))
            for (auto& [k, v] : doc["strings"].items()) {
                if (!v.is_string()) throw std::runtime_error("strings." + k + " is not a text");
                strings_[k] = v.get<std::string>();
            }
        TextFile::KeepPrivate(path_);
    } catch (const std::exception& e) {
        // Entries read before the fault are already in the maps; without this the game would start
        // with half a file.
        DeleteAll();
        std::string moveError;
        // Moved away because the next Save would otherwise replace the broken file and lose its
        // content.
        quarantined_ = TextFile::SetAside(path_, moveError);
        Log::Error("[Settings] {} is unreadable ({}); it was kept as {} and the game starts with empty settings",
                   path_.string(), e.what(), quarantined_.empty() ? "(could not be moved: " + moveError + ")" : quarantined_.string());
    }
}

void Settings::Reload() { Load(); }

void Settings::ReplaceAll(Entries entries) {
    // Nothing is checked here: the caller must keep each key in one map and the floats finite, as
    // the setters do.
    ints_ = std::move(entries.ints);
    floats_ = std::move(entries.floats);
    strings_ = std::move(entries.texts);
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    // Looks in this kind's map only, so a key stored as a float gives the default, not a converted
    // value.
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}
float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? defaultValue : it->second;
}
std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
    // Removes the key from all kinds first; otherwise an earlier float under the same key would
    // stay readable and be saved beside the int.
    DeleteKey(key);
    ints_[key] = value;
}
void Settings::SetFloat(const std::string& key, float value) {
    // the file can't hold NaN or infinity: storing one would make the whole file unreadable
    if (!std::isfinite(value)) {
        Log::Error("[Settings] {} can't be stored under '{}': not a finite number; the old value stays", value, key);
        return;
    }
    DeleteKey(key);
    floats_[key] = value;
}
void Settings::SetString(const std::string& key, const std::string& value) {
    DeleteKey(key);
    strings_[key] = value;
}

bool Settings::HasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void Settings::DeleteKey(const std::string& key) {
    ints_.erase(key);
    floats_.erase(key);
    strings_.erase(key);
}

void Settings::DeleteAll() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
}

bool Settings::Save() {
    if (batchDepth_ > 0) {
        savePending_ = true;
        return true;
    }
    // Cleared even if the write then fails, so SaveIfAsked does not try again until another
    // SaveSoon. A save put off by a batch leaves it set.
    saveAsked_ = false;
    if (path_.empty()) return true;
    nlohmann::json doc = {{"ints", ints_}, {"floats", floats_}, {"strings", strings_}};
    // text that is not UTF-8 is saved with replacement characters rather than failing the save
    std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    std::error_code ec;
    // the save directory is the application's to make; a missing one is a failure to report
    if (!std::filesystem::is_directory(path_.parent_path(), ec)) {
        Log::Error("[Settings] Can't save {}: the folder does not exist", path_.string());
        return false;
    }
    // WriteAtomically makes missing folders itself, so the folder check has to come before it.
    if (!TextFile::WriteAtomically(path_, text, error)) {
        Log::Error("[Settings] Can't save {}: {}", path_.string(), error);
        return false;
    }
    ++writes_;
    return true;
}

// The batch keeps a pointer, so the settings must outlive it.
Settings::Batch::Batch(Settings& settings) : settings_(&settings) { ++settings_->batchDepth_; }

// A failed write can't be answered from here; call End to learn of it.
Settings::Batch::~Batch() { End(); }

// With two nested batches, the inner End takes batchDepth_ from 2 to 1 and answers true without
// writing; the outer one takes it to 0, so its Save really writes.
bool Settings::Batch::End() {
    if (!settings_) return saved_;
    Settings& settings = *settings_;
    settings_ = nullptr;
    if (--settings.batchDepth_ > 0 || !settings.savePending_) return saved_ = true;
    // Cleared before Save, so a failed write does not make a later batch write unasked.
    settings.savePending_ = false;
    return saved_ = settings.Save();
}

Settings& Settings::Current() { return Engine::Get().GetSettings(); }

}  // namespace engine
