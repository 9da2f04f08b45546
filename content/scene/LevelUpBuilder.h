#pragma once

#include "content/ContentData.h"
#include "content/scene/PlayerBuilder.h"
#include "content/ui/HudScreen.h"

namespace engine {
class Scene;
}

namespace game {
class PlayerExperience;
class UpgradeController;
class UpgradeUI;
}  // namespace game

namespace content {

// The level-up loop: the upgrade controller with the run's upgrades, the firefighter's
// experience, the choice screen, and the HUD's experience bar fed by them.
struct LevelUpParts {
    game::UpgradeController* controller = nullptr;
    game::PlayerExperience* experience = nullptr;
    game::UpgradeUI* choice = nullptr;
};

LevelUpParts BuildLevelUp(engine::Scene& scene, const ContentData& data, const HudParts& hud, const PlayerParts& player);

}  // namespace content
