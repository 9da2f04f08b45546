/*
 * Assembles the game scene from builders that hand back small structs of parts, which later steps
 * take as arguments. The order of the calls is therefore set by who needs whose parts: the run and
 * the player come first, and the HUD comes before the panels that use it. Once the parts exist,
 * the helpers here connect them by filling in references, and the bindings go into the scene's
 * container at the very end.
 */
#include "content/GameScene.h"

#include "content/RunStatisticsKeeper.h"
#include "content/scene/CameraRigBuilder.h"
#include "content/scene/LevelUpBuilder.h"
#include "content/scene/MenuBuilder.h"
#include "content/scene/PlayerBuilder.h"
#include "content/scene/RunBuilder.h"
#include "content/scene/WeaponsBuilder.h"
#include "content/ui/ControlsScreen.h"
#include "content/ui/HudScreen.h"
#include "content/ui/PauseScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/GameSounds.h"
#include "game/characterio/CharacterIOInput.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/player/PlayerLife.h"
#include "game/ui/EndScreen.h"
#include "game/upgrades/UpgradeController.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/GameInstaller.h"
#include "game/utils/Player.h"
#include "game/utils/SpawnInstaller.h"

namespace content {

namespace {

// The spawner writes the run's counters and the firefighter's life its health bar.
void ShowOnHud(const HudParts& hud, game::SpawnController& spawner, game::PlayerLife& life) {
    // These are plain assignments made after both sides are built, because the run and the player
    // are created before the HUD exists.
    spawner.m_TimeCounter = hud.time;
    spawner.m_WaveCounter = hud.wave;
    spawner.m_KillCounter = hud.kills;
    spawner.m_FireKillCounter = hud.fireKills;
    spawner.m_CanvasDebug = hud.counters;
    life.m_HealthContainer = hud.healthContainer;
    life.m_HealthFill = hud.healthFill;
    life.m_HealthBackFill = hud.healthBackFill;
    life.m_HealthCanvas = hud.health;
}

// Before the build ends, so every component of the scene receives the single instances.
void InstallBindings(engine::Scene& scene, const RunParts& run, const PlayerParts& player, const CameraParts& camera,
                     const LevelUpParts& levelUp) {
    // Both installers are dereferenced without a test, so BuildRun has to supply them.
    game::GameInstaller& installer = *run.gameInstaller;
    installer.m_GameController = run.controller;
    installer.m_SpawnController = run.spawner;
    installer.m_UpgradeController = levelUp.controller;
    installer.m_Player = player.player;
    installer.m_MainCameraFeedbacks = camera.feedbacks;
    installer.m_CameraModeChanger = camera.modeChanger;
    installer.m_CameraZoom = camera.zoom;
    // Both installers write to the same scene container. The game installer's fields have to be
    // filled by now, as it has nothing else from this function to bind.
    run.spawnInstaller->InstallBindings(scene.GetContainer());
    installer.InstallBindings(scene.GetContainer());
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const ContentData& data) {
    const RunParts run = BuildRun(scene, data);
    const PlayerParts player = BuildPlayer(scene, data);
    // The parts are kept because the shield's bar can be connected once the HUD has been built, a
    // few steps further down.
    const WeaponParts weapons = BuildWeapons(scene, data, player);
    AimTheFigure(player);
    const CameraParts camera = BuildCameraRig(scene, data, player);
    const HudParts hud = BuildHud(scene);
    // The spawner and the player's life are passed by reference, so both must have been created by
    // their builders.
    ShowOnHud(hud, *run.spawner, *player.life);
    ShowShieldOnHud(weapons, hud.shieldBar, hud.shieldFill);
    const LevelUpParts levelUp = BuildLevelUp(scene, data, hud, player);
    const LoopParts loop = BuildLoop(scene, data, camera, hud);
    PauseScreen::Build(scene);
    scene.CreateObject("GameSounds").AddComponent<game::GameSounds>();
    auto& statistics = scene.CreateObject("RunStatistics").AddComponent<RunStatisticsKeeper>();
    // The end screen is handed the keeper's own event, so the keeper has to be created first.
    // Without an end screen the link is left out and the scene is still built.
    if (loop.end) loop.end->TakeStatisticsFrom(statistics.OnStatisticsReady);
    // The input component is looked up on the player's object, which is why this screen comes
    // after BuildPlayer.
    ControlsScreen::Build(scene, player.player->GetComponent<game::CharacterIOInput>());
    scene.GetSystem<engine::EventSystem>();
    // Comes last because it gathers parts from four builders, and the level-up controller among
    // them needs the HUD and the player to exist first.
    InstallBindings(scene, run, player, camera, levelUp);
}

}  // namespace content
