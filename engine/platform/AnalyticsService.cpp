/*
 * Turns event kinds into text and back. Parsing compares the text with ToString of each listed
 * kind, so the two directions can't drift apart.
 */
#include "engine/platform/AnalyticsService.h"

namespace engine {

namespace {
// A new kind must be added here as well as in ToString, or its text would parse to nullopt.
constexpr AnalyticsEventKind c_Kinds[] = {AnalyticsEventKind::GameStarted, AnalyticsEventKind::LevelStarted,
                                          AnalyticsEventKind::LevelFailed, AnalyticsEventKind::LevelCompleted,
                                          AnalyticsEventKind::Design};
}

const char* ToString(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::GameStarted: return "GameStarted";
        case AnalyticsEventKind::LevelStarted: return "LevelStarted";
        case AnalyticsEventKind::LevelFailed: return "LevelFailed";
        case AnalyticsEventKind::LevelCompleted: return "LevelCompleted";
        case AnalyticsEventKind::Design: return "Design";
    }
    return "?";
}

// The match is exact, including case: "levelstarted" gives nullopt.
std::optional<AnalyticsEventKind> ParseAnalyticsEventKind(std::string_view text) {
    for (auto kind : c_Kinds)
        if (text == ToString(kind)) return kind;
    return std::nullopt;
}

}  // namespace engine
