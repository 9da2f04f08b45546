#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AnalyticsEventKind { GameStarted, LevelStarted, LevelFailed, LevelCompleted, Design };

const char* ToString(AnalyticsEventKind kind);
std::optional<AnalyticsEventKind> ParseAnalyticsEventKind(std::string_view text);

// One report as the analytics services received it. `level` and `attempt` belong to the level
// events, `name` to design events.
struct AnalyticsEvent {
    std::string time;  // UTC, as FormatUtcTimestamp writes it
    AnalyticsEventKind kind = AnalyticsEventKind::Design;
    int level = 0;
    int attempt = 0;
    std::string name;

    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics services the game reports to: the publisher's, which takes the structured game
// and level events, and the one that takes design events (a text name without a value).
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Initialize() = 0;
    // The publisher's service shows a debug overlay until it is told not to.
    virtual void HideDebugOverlay() = 0;

    virtual void GameStarted() = 0;
    virtual void LevelStarted(int level, int attempt) = 0;
    virtual void LevelFailed(int level, int attempt) = 0;
    virtual void LevelCompleted(int level, int attempt) = 0;
    virtual void DesignEvent(const std::string& name) = 0;
};

}  // namespace engine
