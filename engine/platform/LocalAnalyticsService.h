#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/WallClock.h"

namespace engine {

// Analytics of the desktop build: every event becomes one JSON object on its own line of
// "analytics.jsonl" in the save directory, with its time, its kind and its fields:
//   {"time":"2024-03-04T19:30:00.250Z","kind":"LevelStarted","level":1,"attempt":2}
//   {"time":"2024-03-04T19:31:10.000Z","kind":"Design","name":"Level001:WaveStarted01"}
// Without a save directory the events are kept in memory. Events() reads them back either way.
// The file only grows; what is not a regular file at its place is kept aside and a new one started.
class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* c_FileName = "analytics.jsonl";
    // Hundreds of thousands of events; ReadFile refuses a larger file.
    static constexpr size_t c_MaxFileBytes = 64u << 20;

    explicit LocalAnalyticsService(std::filesystem::path directory, WallClock clock = SystemWallClock());

    void Initialize() override;
    void HideDebugOverlay() override;
    void GameStarted() override;
    void LevelStarted(int level, int attempt) override;
    void LevelFailed(int level, int attempt) override;
    void LevelCompleted(int level, int attempt) override;
    void DesignEvent(const std::string& name) override;

    bool IsInitialized() const { return initialized_; }
    bool DebugOverlayHidden() const { return overlayHidden_; }
    const std::filesystem::path& FilePath() const { return path_; }

    // Every event recorded so far (from the file, when there is one, earlier runs included).
    std::vector<AnalyticsEvent> Events() const;

    // The events of an analytics file; a line that isn't an event is reported and skipped.
    static std::vector<AnalyticsEvent> ReadFile(const std::filesystem::path& path);
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    void Record(AnalyticsEventKind kind, int level, int attempt, std::string name);

    std::filesystem::path path_;
    WallClock clock_;
    std::vector<AnalyticsEvent> memory_;
    bool initialized_ = false;
    bool overlayHidden_ = false;
    bool writeFailing_ = false;
    bool tailChecked_ = false;
};

}  // namespace engine
