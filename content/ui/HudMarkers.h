#pragma once

namespace engine {
class RectTransform;
}

namespace game {
class MarkerBoss;
class MarkerEnemy;
class MarkerRescue;
class UIBossLife;
}  // namespace game

namespace content {

class UiBuilder;

// What the HUD tells of things out of sight: the bosses' life bar under the stage bar, and the
// arrows at the screen's edge toward the nearest boss, the nearest monster and the next burning
// building, each a coloured badge the arrow turns around.
struct HudMarkerParts {
    game::UIBossLife* bossLife = nullptr;
    game::MarkerBoss* boss = nullptr;
    game::MarkerEnemy* enemy = nullptr;
    game::MarkerRescue* rescue = nullptr;
};

constexpr float c_MarkerSize = 110.0f;
// The markers keep below the counters, the stage bar and the boss bar at the top of the HUD.
constexpr float c_MarkerTopInset = 400.0f;

HudMarkerParts BuildHudMarkers(UiBuilder& ui, engine::RectTransform& hud);

}  // namespace content
