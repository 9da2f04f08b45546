#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/collectable/CollectableCoin.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/ExperienceGiver.h"
#include "game/enemies/CurrencyDropper.h"
#include "game/player/PlayerLife.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/Player.h"
#include "game/utils/SpawnInstaller.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/utils/FloatingText.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace enemytest {

constexpr float c_Frame = 1.0f / 60;

// The smallest concrete enemy; lets a test write the life directly, as a burning-out patch does.
class TestEnemy : public game::EnemyBase {
public:
    void WriteLife(float value) { SetLife(value); }
};

// An engine with one empty scene and the shared variables an enemy reads.
class EnemySceneFixture : public ::testing::Test {
protected:
    EnemySceneFixture() {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
    }

    engine::Scene& scene() { return *engine.ActiveScene(); }
    engine::Resources& resources() { return engine.GetResources(); }

    void Frames(int count) { engine.RunFrames(count, c_Frame); }
    // Runs frames until `seconds` of engine time have passed (rounded to whole frames).
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / c_Frame + 0.5f)); }

    // Registers "FloatingText": a label that rises by the curve and fades by the alpha curve.
    game::FloatingText* RegisterFloatingText() {
        resources().RegisterTemplate("FloatingText", [](engine::GameObject& root) {
            auto& label = root.AddComponent<engine::TextLabel3D>();
            auto& text = root.AddComponent<game::FloatingText>();
            text.m_Label = &label;
            text.m_PositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            text.m_AlphaOvertime = engine::AnimationCurve::Linear(0, 1, 1, 0);
            text.m_ScaleOvertime = engine::AnimationCurve::Linear(0, 1, 1, 0);
        });
        return resources().Load<game::FloatingText>("FloatingText");
    }

    std::vector<game::FloatingText*> ActiveNumbers() { return scene().FindComponents<game::FloatingText>(); }

    // Registers "Coin": a trigger sphere of radius 0.5 that flies into the player along a
    // straight line.
    game::CollectableCoin* RegisterCoin() {
        resources().RegisterTemplate("Coin", [](engine::GameObject& root) {
            auto& trigger = root.AddComponent<engine::SphereCollider>(0.5f);
            trigger.SetTrigger(true);
            auto& coin = root.AddComponent<game::CollectableCoin>();
            coin.m_Collider = &trigger;
            coin.m_Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            coin.m_RotationSpeed = 90;
        });
        return resources().Load<game::CollectableCoin>("Coin");
    }
    std::vector<game::CollectableCoin*> CoinsOnTheFloor() { return scene().FindComponents<game::CollectableCoin>(); }

    // The scene's single instances, as the scene bindings provide them: the factories, the player
    // (with a life that records each blow), the camera mode changer and camera feedbacks, and,
    // when asked for, the spawner.
    void BuildBindings(bool withSpawner = false, bool withPlayerLife = false) {
        scene().BeginBuild();
        engine::Container& container = scene().GetContainer();
        auto& installerObject = scene().CreateObject("Installer");
        installerObject.AddComponent<game::SpawnInstaller>().InstallBindings(container);

        auto& playerObject = scene().CreateObject("Player");
        player = &playerObject.AddComponent<game::Player>();
        auto& body = playerObject.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        playerObject.AddComponent<engine::SphereCollider>(0.5f);
        container.Bind<game::Player>(player);
        if (withPlayerLife) {
            playerLife = &playerObject.AddComponent<game::PlayerLife>();
            container.Bind<game::PlayerLife>(playerLife);
        }

        auto& cameraObject = scene().CreateObject("CameraRig");
        modeChanger = &cameraObject.AddComponent<game::CameraModeChanger>();
        modeChanger->m_Camera = &cameraObject;
        cameraFeedbacks = &cameraObject.AddComponent<game::CameraFeedbacks>();
        container.Bind<game::CameraModeChanger>(modeChanger);
        container.Bind<game::CameraFeedbacks>(cameraFeedbacks);

        if (withSpawner) {
            auto& spawnerObject = scene().CreateObject("Spawner");
            spawner = &spawnerObject.AddComponent<game::SpawnController>();
            spawner->m_GamePaused = &paused;
            spawner->m_GlobalHPBonus = &hpBonus;
            spawner->m_GlobalMovementBonus = &speedBonus;
            spawner->m_GlobalDamageBonus = &damageBonus;
            container.Bind<game::SpawnController>(spawner);
        }
        scene().EndBuild();
        if (playerLife) playerLife->ChangeTakeDamageDelegate([this](float damage) { blows.push_back(damage); });
    }

    // Gives an enemy template the companions every killable enemy carries.
    void AddRewards(engine::GameObject& root, game::CollectableCoin* coin) {
        auto& giver = root.AddComponent<game::ExperienceGiver>();
        giver.m_PlayerExperience = &experience;
        auto& dropper = root.AddComponent<game::CurrencyDropper>();
        dropper.m_Coin = coin;
    }
    void WireEnemy(game::EnemyBase& enemy, float maxLife) {
        enemy.m_MaxLife = maxLife;
        enemy.m_GamePaused = &paused;
        enemy.m_HPSpawnBonus = &hpBonus;
    }

    engine::Engine engine;
    game::BoolVariable paused{"GamePaused", false};
    game::FloatVariable hpBonus{"GlobalHPBonus", 1.0f};
    game::FloatVariable speedBonus{"GlobalMovementBonus", 1.0f};
    game::FloatVariable damageBonus{"GlobalDamageBonus", 1.0f};
    game::FloatVariable experience{"PlayerExperience", 0.0f};

    game::Player* player = nullptr;
    game::PlayerLife* playerLife = nullptr;
    game::CameraModeChanger* modeChanger = nullptr;
    game::CameraFeedbacks* cameraFeedbacks = nullptr;
    game::SpawnController* spawner = nullptr;
    std::vector<float> blows;  // every damage the player took
};

// Records the order in which an enemy's events arrive.
struct EnemyEventLog {
    std::vector<std::string> events;
    std::vector<bool> killedOnDead;
    void Watch(game::EnemyBase& enemy) {
        watching.push_back(enemy.OnDead.Connect([this](game::EnemyBase* e) {
            events.push_back("OnDead");
            killedOnDead.push_back(e->WasKilled());
        }));
        watching.push_back(enemy.OnTakeDamage.Connect([this](game::EnemyBase*) { events.push_back("OnTakeDamage"); }));
    }
    // the enemies outlive the log: it stops listening when it goes
    std::vector<engine::Subscription> watching;
};

}  // namespace enemytest
