#pragma once

#include "content/ui/HudMarkers.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Scene;
class TextLabel;
}  // namespace engine

namespace game {
class UIPlayerExperience;
}

namespace content {

// The head-up display: the experience bar with the level across the top, run time, wave, kills
// and fire kills with captions, the stage's progress, coins, the firefighter's health bar; the hit
// overlay and the vignette under them.
struct HudParts {
    engine::GameObject* root = nullptr;  // the HUD's canvas, hidden in the menu
    engine::TextLabel* time = nullptr;
    engine::TextLabel* wave = nullptr;
    engine::TextLabel* kills = nullptr;
    engine::TextLabel* fireKills = nullptr;
    engine::GameObject* counters = nullptr;  // shown when the run starts
    engine::GameObject* health = nullptr;    // shown when the run starts
    engine::RectTransform* healthContainer = nullptr;
    engine::Image* healthFill = nullptr;
    engine::Image* healthBackFill = nullptr;
    engine::GameObject* shieldBar = nullptr;  // shown by the bubble shield
    engine::Image* shieldFill = nullptr;
    // its experience variable, table and owner are the scene's to set
    game::UIPlayerExperience* experience = nullptr;
    HudMarkerParts markers;
};

// The HUD's canvas draws under every other screen and takes no pointer: a touch anywhere steers.
constexpr int c_HudSortOrder = 0;

// What the wave label says until the spawner writes "Wave 1".
constexpr const char* c_BeforeTheFirstWave = "First wave coming";

HudParts BuildHud(engine::Scene& scene);

}  // namespace content
