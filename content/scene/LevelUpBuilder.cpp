/*
 * Wires the level-up chain from its far end backwards: the choice screen is built first, the
 * upgrade controller takes it, the experience component takes the controller, and the HUD bar
 * takes the experience. Each step needs the pointer made by the one before, so the order cannot be
 * changed freely. The experience value and its table are shared assets, given both to the
 * component and to the bar, so the two work on the same data.
 */
#include "content/scene/LevelUpBuilder.h"

#include "content/ui/ChoiceScreen.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UIPlayerExperience.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/utils/Player.h"

namespace content {

LevelUpParts BuildLevelUp(engine::Scene& scene, const ContentData& data, const HudParts& hud, const PlayerParts& player) {
    const game::GameData& assets = data.game;
    LevelUpParts parts;
    parts.choice = &ChoiceScreen::Build(scene);

    auto& controller = scene.CreateObject("UpgradeController").AddComponent<game::UpgradeController>();
    controller.m_GamePaused = assets.gamePaused;
    controller.m_UpgradeUI = parts.choice;
    controller.m_NormalUpgrades = assets.runUpgrades;
    controller.m_WeaponUpgrades = assets.weaponUpgrades;
    // the weapons not offered yet are reset too: a table raised in one run must not reach the next
    controller.m_AllUpgrades = assets.temporaryUpgrades;
    parts.controller = &controller;

    // The object hangs under the firefighter, so whatever the component does by position moves
    // along with the player.
    engine::GameObject& experienceObject = scene.CreateObject("Experience", &player.player->GetTransform());
    auto& experience = experienceObject.AddComponent<game::PlayerExperience>();
    experience.m_Experience = assets.playerExperience;
    experience.m_ExperienceTable = assets.experienceTable;
    experience.m_CurrentStageNumber = assets.currentStageNumber;
    experience.m_UpgradeController = &controller;
    parts.experience = &experience;

    // The HUD may come without an experience bar, and the bar without a level label; the loop
    // still works then, only without that display.
    if (game::UIPlayerExperience* bar = hud.experience) {
        bar->m_PlayerExperienceValue = assets.playerExperience;
        bar->m_ExperienceTable = assets.experienceTable;
        bar->m_PlayerExperience = &experience;
        if (engine::TextLabel* label = bar->m_LevelLabel.Get())
            // the level's number swells when a level is gained
            bar->m_LevelUpFeedback = &label->GetGameObject().AddComponent<engine::FeedbackPlayer>(ScalePunch(0.35f, 0.35f));
    }
    return parts;
}

}  // namespace content
