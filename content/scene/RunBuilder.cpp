/*
 * Creates the objects that drive a run: one for the installers and template factories, one for the
 * run controller and one for the spawner. The controller and the spawner get their tuning and
 * shared assets here, while the installers are returned with no field set, for the caller to
 * complete. Both controllers receive the same pause flag and the same stage number, so they cannot
 * disagree about either.
 */
#include "content/scene/RunBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/utils/GameInstaller.h"
#include "game/utils/SpawnInstaller.h"
#include "game/utils/TemplateFactory.h"

namespace content {

RunParts BuildRun(engine::Scene& scene, const ContentData& data) {
    const game::GameData& assets = data.game;
    RunParts parts;

    engine::GameObject& installers = scene.CreateObject("Installers");
    parts.spawnInstaller = &installers.AddComponent<game::SpawnInstaller>();
    installers.AddComponent<game::TemplateByPathFactory>();
    installers.AddComponent<game::TemplateFactory>();
    parts.gameInstaller = &installers.AddComponent<game::GameInstaller>();

    engine::GameObject& controllerObject = scene.CreateObject("GameController");
    auto& controller = controllerObject.AddComponent<game::GameController>();
    // The zoom's strength and length come from the camera tuning, although the run controller is
    // what holds them; the camera rig builder sets only the curve.
    controller.m_EndGameZoom = data.player.camera.endZoom;
    controller.m_EndGameZoomDuration = data.player.camera.endZoomDuration;
    controller.m_GamePaused = assets.gamePaused;
    controller.m_CurrentStageNumber = assets.currentStageNumber;
    controller.m_TotalAttempts = assets.totalAttempts;
    parts.controller = &controller;

    engine::GameObject& spawnerObject = scene.CreateObject("SpawnController");
    auto& spawner = spawnerObject.AddComponent<game::SpawnController>();
    spawner.m_FixedSpawnDistance = data.enemies.spawner.distance;
    spawner.m_ChanceToSpawnInFrontOfPlayer = data.enemies.spawner.chanceInFront;
    spawner.m_PlayerFrontOffsetMax = data.enemies.spawner.frontOffsetMax;
    spawner.m_StageCollection = assets.stages;
    spawner.m_CurrentStageNumber = assets.currentStageNumber;
    spawner.m_GamePaused = assets.gamePaused;
    // The three global bonuses are passed as shared assets, not as numbers, so the spawner holds
    // the assets themselves and not a value fixed at build time.
    spawner.m_GlobalHPBonus = assets.globalHPBonus;
    spawner.m_GlobalMovementBonus = assets.globalMovementBonus;
    spawner.m_GlobalDamageBonus = assets.globalDamageBonus;
    parts.spawner = &spawner;
    return parts;
}

}  // namespace content
