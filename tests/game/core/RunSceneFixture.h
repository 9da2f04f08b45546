/*
 * Sets up a playable miniature of the game for tests of the run and its spawner. The constructor
 * makes what lasts for a whole test: services, assets and templates. Load() registers Build() as
 * the scene's builder, so a load or reload makes the objects anew, points the fixture's pointers
 * at them and attaches fresh event spies. Tests therefore set waves and switches first, load, and
 * then step the engine by frames of fixed length. Results are read from the spies, the recorded
 * analytics events and the components themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/SpawnData.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/player/PlayerLife.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/GameInstaller.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/Player.h"
#include "game/utils/SpawnInstaller.h"
#include "tests/support/EventSpy.h"

namespace runtest {

constexpr float c_Frame = 1.0f / 60;

// The smallest concrete enemy: killed by a hit, or gone without one (as a patch burning out).
class TestEnemy : public game::EnemyBase {
public:
    // A hit of one more than the life left is deadly in one go: at the template's life of 10 it is
    // 11.
    void Kill() { TakeDamage(Life() + 1.0f); }
    // Empties the life without going through TakeDamage, so the enemy leaves with no hit behind
    // it.
    void Vanish() { SetLife(0.0f); }
};

// A fire patch that never burns out by itself.
class TestTrail : public game::EnemyFireTrail {
public:
    void Kill() { TakeDamage(Life() + 1.0f); }
};

// Watches the run and spawner events of the scene built last.
struct RunEvents {
    // Binds each spy to an event owned by the two components, so an instance is tied to one built
    // scene and a rebuilt scene needs a new one.
    RunEvents(game::GameController& controller, game::SpawnController& spawner)
        : started(controller.OnGameStarted),
          ended(controller.OnGameEnded),
          endedDelayed(controller.OnGamedEndedDelayed),
          finishSpawn(spawner.OnFinishSpawn),
          enemiesEnded(spawner.OnEnemiesEnded),
          spawned(spawner.OnAnyEnemySpawned),
          died(spawner.OnAnyEnemyDied) {}

    testsupport::EventSpy<> started;
    testsupport::EventSpy<bool> ended;
    testsupport::EventSpy<bool> endedDelayed;
    testsupport::EventSpy<> finishSpawn;
    testsupport::EventSpy<> enemiesEnded;
    testsupport::EventSpy<game::EnemyBase*> spawned;
    testsupport::EventSpy<game::EnemyBase*> died;
};

using EnemyName = game::EnemyInfo::EnemyName;

// Makes one entry of the stage's schedule. Wave(0.0f, {{EnemyName::Firespire, 2}}) is due at time
// 0 and holds one EnemyInfo with quantity 2; an empty list gives a wave that spawns nothing.
inline game::SpawnInfo Wave(float timeToSpawn, std::vector<std::pair<EnemyName, int>> enemies,
                            std::vector<game::BonusInfo> bonuses = {}) {
    game::SpawnInfo wave;
    wave.m_TimeToSpawn = timeToSpawn;
    for (auto [name, quantity] : enemies) {
        game::EnemyInfo info;
        info.m_Enemy = name;
        info.m_Quantity = quantity;
        wave.m_EnemiesToSpawn.push_back(info);
    }
    // The list was taken by value, so it can be moved on instead of being copied again.
    wave.m_BonusInfos = std::move(bonuses);
    return wave;
}

// The game scene in small: installer, player (with its life), camera rig, run controller,
// spawner with its counters panel, and enemy templates "Firespire" (life 10), "Firespire_Boss"
// (a boss) and "FireTrail". Tests fill `data` (the stage's waves) and the fields, then Load().
// Analytics and reminders go to in-memory local services read back by the tests.
class RunSceneFixture : public ::testing::Test {
protected:
    RunSceneFixture() {
        auto analytics = std::make_unique<engine::LocalAnalyticsService>("");
        // The plain pointer is taken before ownership moves to PlatformServices, because
        // afterwards the unique_ptr is empty. The tests read the recorded events through it.
        analyticsService = analytics.get();
        engine::PlatformServices::SetAnalytics(std::move(analytics));
        auto notifications = std::make_unique<engine::LocalNotificationService>("");
        notificationService = notifications.get();
        engine::PlatformServices::SetNotifications(std::move(notifications));

        // The registry owns these assets and the fixture keeps plain pointers. They are made once
        // per test, so values such as the stage number are still there after a scene reload.
        engine::AssetRegistry& assets = engine.Assets();
        paused = &assets.Create<game::BoolVariable>("GamePaused");
        hpBonus = &assets.Create<game::FloatVariable>("GlobalHPBonus", 5.0f);
        movementBonus = &assets.Create<game::FloatVariable>("GlobalMovementBonus", 5.0f);
        damageBonus = &assets.Create<game::FloatVariable>("GlobalDamageBonus", 5.0f);
        stageNumber = &assets.Create<game::IntSaveVariable>("CurrentStageNumber");
        totalAttempts = &assets.Create<game::IntSaveVariable>("TotalAttempts");
        data = &assets.Create<game::SpawnData>("TestStage");
        data->m_EnvironmentTemplateName = "TestScenery";

        engine::Resources& resources = engine.GetResources();
        // The stage data names this scenery, so a template of that name has to exist; an empty one
        // is enough.
        resources.RegisterTemplate("TestScenery", [](engine::GameObject&) {});
        RegisterEnemy("Firespire", false);
        RegisterEnemy("Firespire_Boss", true);
        resources.RegisterTemplate("FireTrail", [this](engine::GameObject& root) {
            auto& trail = root.AddComponent<TestTrail>();
            trail.m_MaxLife = 10.0f;
            // A delay far longer than the few seconds a test runs keeps the patch from decaying by
            // itself.
            trail.m_DelayToDecay = 1000.0f;
            trail.m_HPSpawnBonus = hpBonus;
            trail.m_GamePaused = paused;
        });
    }

    // The path is the name under which tests load the template and look up the pool. The assets
    // are reached through this when the template is built, so they must exist by then.
    void RegisterEnemy(const std::string& path, bool boss) {
        engine.GetResources().RegisterTemplate(path, [this, boss](engine::GameObject& root) {
            auto& enemy = root.AddComponent<TestEnemy>();
            enemy.m_MaxLife = 10.0f;
            enemy.m_IsBoss = boss;
            enemy.m_HPSpawnBonus = hpBonus;
            enemy.m_GamePaused = paused;
        });
    }

    void Load() {
        // The builder is kept by the engine and called again by a reload, so it always works with
        // the fixture's current values.
        engine.RegisterScene(0, "Game", [this](engine::Scene& scene) { Build(scene); });
        engine.LoadScene(0);
    }

    // Creates the objects first and joins them afterwards, as the installer needs the controller,
    // spawner, player and camera parts to exist. Pointers from an earlier build are overwritten
    // here; a test that kept copies of them must not use those after a reload.
    void Build(engine::Scene& scene) {
        engine::GameObject& playerObject = scene.CreateObject("Player");
        player = &playerObject.AddComponent<game::Player>();
        playerBody = &playerObject.AddComponent<engine::Rigidbody>();
        // Without gravity and as a kinematic body the player stays where the test puts him,
        // whatever the physics step does.
        playerBody->SetUseGravity(false);
        playerBody->SetKinematic(true);
        playerLife = &playerObject.AddComponent<game::PlayerLife>();

        engine::GameObject& cameraObject = scene.CreateObject("Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        // Tests of the zoom calculate from this value: 0.3 of it is 18 degrees.
        camera->SetFieldOfView(60.0f);
        zoom = &cameraObject.AddComponent<game::CameraZoom>();
        zoom->m_Camera = camera;
        auto& feedbacks = cameraObject.AddComponent<game::CameraFeedbacks>();
        auto& modeChanger = cameraObject.AddComponent<game::CameraModeChanger>();

        engine::GameObject& controllerObject = scene.CreateObject("GameController");
        controller = &controllerObject.AddComponent<game::GameController>();
        controller->m_GamePaused = paused;
        controller->m_CurrentStageNumber = stageNumber;
        controller->m_TotalAttempts = totalAttempts;

        // The labels are children of the panel, and the spawner gets both: the labels to write to
        // and the panel as a whole.
        panel = &scene.CreateObject("CanvasDebug");
        timeLabel = &scene.CreateObject("Time", &panel->GetTransform()).AddComponent<engine::TextLabel>();
        waveLabel = &scene.CreateObject("Wave", &panel->GetTransform()).AddComponent<engine::TextLabel>();
        killLabel = &scene.CreateObject("Kills", &panel->GetTransform()).AddComponent<engine::TextLabel>();
        fireKillLabel = &scene.CreateObject("FireKills", &panel->GetTransform()).AddComponent<engine::TextLabel>();

        engine::GameObject& spawnerObject = scene.CreateObject("SpawnController");
        spawner = &spawnerObject.AddComponent<game::SpawnController>();
        // The spawner shares the stage number and the pause flag with the controller, so that both
        // see the same stage and the same pause.
        spawner->m_Data = data;
        spawner->m_CurrentStageNumber = stageNumber;
        spawner->m_GamePaused = paused;
        spawner->m_GlobalHPBonus = hpBonus;
        spawner->m_GlobalMovementBonus = movementBonus;
        spawner->m_GlobalDamageBonus = damageBonus;
        spawner->m_TimeCounter = timeLabel;
        spawner->m_WaveCounter = waveLabel;
        spawner->m_KillCounter = killLabel;
        spawner->m_FireKillCounter = fireKillLabel;
        spawner->m_CanvasDebug = panel;
        // These switches are copied at build time. Changing the fixture's fields after Load() has
        // no effect until the scene is built again.
        spawner->m_UseSpawnTime = useSpawnTime;
        spawner->m_Debug = debug;

        engine::GameObject& installerObject = scene.CreateObject("Installer");
        auto& spawnInstaller = installerObject.AddComponent<game::SpawnInstaller>();
        auto& gameInstaller = installerObject.AddComponent<game::GameInstaller>();
        gameInstaller.m_GameController = controller;
        gameInstaller.m_SpawnController = spawner;
        gameInstaller.m_Player = player;
        gameInstaller.m_MainCameraFeedbacks = &feedbacks;
        gameInstaller.m_CameraModeChanger = &modeChanger;
        gameInstaller.m_CameraZoom = zoom;
        // Called only when the installer's fields are filled, so that the bindings are made with
        // the objects of this build.
        spawnInstaller.InstallBindings();
        gameInstaller.InstallBindings();

        // Lets a test add objects of its own. The fixture's scene pointers are already set at this
        // point, but events is still empty, or that of the build before.
        if (extraBuild) extraBuild(scene);

        // Replacing the spies drops the earlier counts, so a test that loads several times in a
        // loop starts each round with nothing heard.
        events = std::make_unique<RunEvents>(*controller, *spawner);
    }

    // Steps of a fixed length keep results independent of the machine's speed: 60 frames are one
    // second. RunFor rounds to the nearest frame, so 0.3 seconds become 18.
    void Frames(int count) { engine.RunFrames(count, c_Frame); }
    // Runs whole frames until `seconds` of engine time have passed.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / c_Frame + 0.5f)); }

    // Loads, lets the scene reach its first frame, and starts the run.
    void LoadAndStart() {
        Load();
        Frames(1);
        controller->StartGame();
    }

    // A snapshot in the spawner's order. References whose enemy is gone give null and drop out in
    // the cast, as do fire patches, which are not TestEnemy. Call it again after a kill rather
    // than keeping the result.
    std::vector<TestEnemy*> Enemies() const {
        std::vector<TestEnemy*> out;
        for (const auto& ref : spawner->EnemiesInGame())
            if (auto* enemy = dynamic_cast<TestEnemy*>(ref.Get())) out.push_back(enemy);
        return out;
    }

    // Gives the enemy component of the template itself, to be handed to the spawner as the pattern
    // for a copy; it is not an enemy in the scene.
    game::EnemyBase* Template(const char* path) { return engine.GetResources().Load<game::EnemyBase>(path); }

    // Names in the order they were sent, so back() is the latest one.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> names;
        for (const auto& event : analyticsService->Events())
            if (event.kind == engine::AnalyticsEventKind::Design) names.push_back(event.name);
        return names;
    }

    // Covers the whole test and not just the scene built last, because the service is set once in
    // the constructor. Tests with several loads look at back().
    std::vector<engine::AnalyticsEvent> EventsOfKind(engine::AnalyticsEventKind kind) const {
        std::vector<engine::AnalyticsEvent> out;
        for (const auto& event : analyticsService->Events())
            if (event.kind == kind) out.push_back(event);
        return out;
    }

    // Declared before the other members and so destroyed after them: the spies go while the scene
    // and its events still exist.
    engine::Engine engine;
    engine::LocalAnalyticsService* analyticsService = nullptr;
    engine::LocalNotificationService* notificationService = nullptr;

    // Assets owned by the engine's registry, valid from the constructor on and unchanged by a
    // reload.
    game::BoolVariable* paused = nullptr;
    game::FloatVariable* hpBonus = nullptr;
    game::FloatVariable* movementBonus = nullptr;
    game::FloatVariable* damageBonus = nullptr;
    game::IntSaveVariable* stageNumber = nullptr;
    game::IntSaveVariable* totalAttempts = nullptr;
    game::SpawnData* data = nullptr;
    // Set these, and extraBuild, before Load(), since Build() reads them.
    bool useSpawnTime = false;
    bool debug = false;
    std::function<void(engine::Scene&)> extraBuild;

    // Objects of the scene built last: null until the first Load() and pointed elsewhere by each
    // later build. The scene owns them.
    game::Player* player = nullptr;
    engine::Rigidbody* playerBody = nullptr;
    game::PlayerLife* playerLife = nullptr;
    engine::Camera* camera = nullptr;
    game::CameraZoom* zoom = nullptr;
    game::GameController* controller = nullptr;
    game::SpawnController* spawner = nullptr;
    engine::GameObject* panel = nullptr;
    engine::TextLabel* timeLabel = nullptr;
    engine::TextLabel* waveLabel = nullptr;
    engine::TextLabel* killLabel = nullptr;
    engine::TextLabel* fireKillLabel = nullptr;
    std::unique_ptr<RunEvents> events;
};

}  // namespace runtest
