#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Stored settings: integers, floats and texts by key, kept in one file in the save directory.
// A key is read with the kind it was written with; an absent key reads as zero (or the given
// default). Save writes a temporary file, flushes it to the disk and renames it over the old one,
// so a process killed at any moment leaves the old or the new content. A file that can't be read
// (not a regular file, too large, not valid JSON, a value that does not fit its kind) is reported,
// kept aside under a new name, and the game starts with empty settings.
class Settings {
public:
    explicit Settings(std::filesystem::path directory);  // empty: in memory only

    static constexpr const char* c_FileName = "settings.json";

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every value at once, by kind (a replay carries the settings its run started from).
    struct Entries {
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> texts;
    };
    Entries AllEntries() const { return {ints_, floats_, strings_}; }
    // Replaces every value, without saving.
    void ReplaceAll(Entries entries);

    // Writes everything to the file; false (with an error line) when it could not be written.
    // Inside a batch it only marks the settings to be written when the batch ends, and answers true.
    bool Save();

    // For values that change many times a frame (the coins picked up): the value has changed
    // already, and the file is written once by the next SaveIfAsked, which the engine calls at the
    // end of each frame, when the application pauses and when it closes. A Save before then writes
    // it too.
    void SaveSoon() { saveAsked_ = true; }
    bool SaveAsked() const { return saveAsked_; }
    // Writes the file when a save was asked since the last write; false when that write failed.
    bool SaveIfAsked() { return !saveAsked_ || Save(); }
    // How many times the file has been written since the start.
    uint64_t Writes() const { return writes_; }

    // Values one action changes together go to the disk in one write, so a kill can't keep one
    // and lose the other: while a batch is open, Save waits for its end, where the settings are
    // written once if any save was asked (still before the action returns). Batches nest; the
    // outermost one writes.
    class Batch {
    public:
        explicit Batch(Settings& settings);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Ends the batch now; false when its write failed (the settings log why). Later calls
        // answer the same.
        bool End();

    private:
        Settings* settings_;
        bool saved_ = true;
    };
    void Reload();

    const std::filesystem::path& FilePath() const { return path_; }
    // Where a broken file was put aside at start, if it was.
    const std::filesystem::path& QuarantinedFile() const { return quarantined_; }

    static Settings& Current();

private:
    void Load();

    std::filesystem::path path_;
    std::filesystem::path quarantined_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
    int batchDepth_ = 0;
    bool savePending_ = false;
    bool saveAsked_ = false;
    uint64_t writes_ = 0;
};

}  // namespace engine
