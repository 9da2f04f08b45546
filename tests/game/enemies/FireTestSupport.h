/*
 * Sets up a complete small world for tests of the fire enemies, so that a test can go straight to
 * placing a monster and watching what it leaves behind. The constructor registers templates that
 * refer to each other by name: a monster loads the "FireTrail" template, and the trail in turn
 * loads the scorch mark, the death smoke and the enemy it may start. Tests bring monsters in
 * through the spawner and then read the results back from the spawner's list of enemies or from
 * the scene.
 */
#pragma once

#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/enemies/EnemyFlamering.h"
#include "game/utils/ParticlePoolObject.h"

namespace enemytest {

// A smoke puff that only emits when told to.
inline engine::ParticleSystem& AddQuietParticles(engine::GameObject& object) {
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetPlayOnAwake(false);
    particles.SetEmissionRate(0);
    return particles;
}

// The spawner, the player and the camera, and the templates of the fire enemies: "Firespire"
// (EnemyFire) and "Flamering", both with a collider of radius 0.5 and life 10, leaving "FireTrail"
// patches (life 10, burning out after 3 s at 2 per second) that scorch the floor with "Scorch"
// marks and may start a "Spawnling".
class FireSceneFixture : public EnemySceneFixture {
protected:
    // The coin is registered before the templates because their builders read it through the
    // captured fixture. The builders keep a pointer to this fixture, so they must not run after it
    // is gone.
    FireSceneFixture() {
        BuildBindings(true);
        coin = RegisterCoin();
        resources().RegisterTemplate("Scorch", [this](engine::GameObject& root) {
            root.AddComponent<engine::Renderer>(std::make_shared<engine::Material>("Scorch"));
            auto& mark = root.AddComponent<game::EffectFloorBurned>();
            mark.m_DelayToDecay = 5;
            mark.m_DecayFactor = 0.5f;
            mark.m_GamePaused = &paused;
        });
        resources().RegisterTemplate("DeathSmoke", [](engine::GameObject& root) {
            auto& smoke = root.AddComponent<engine::ParticleSystem>();
            smoke.SetLooping(false);
            smoke.SetDuration(0.5f);
            smoke.SetStartLifetime(0.5f);
            root.AddComponent<game::ParticlePoolObject>();
        });
        resources().RegisterTemplate("Spawnling", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f);
            AddRewards(root, coin);
            WireEnemy(root.AddComponent<TestEnemy>(), 5);
        });
        resources().RegisterTemplate("FireTrail", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
            AddRewards(root, coin);
            auto& trail = root.AddComponent<game::EnemyFireTrail>();
            WireEnemy(trail, 10);
            trail.m_ExperienceOnDeath = 1;
            trail.m_CoinOnDeath = 1;
            trail.m_DelayToDecay = 3;
            trail.m_DecayFactor = 2;
            // The two flames differ in both settings: the first emits 20 per second with sizes 0.5
            // to 1, the second 30 per second with sizes 0.5 to 2. A test can therefore tell which
            // flame it is looking at.
            for (int i = 0; i < 2; ++i) {
                auto& flame = root.GetScene().CreateObject("Flame", &root.GetTransform());
                auto& particles = flame.AddComponent<engine::ParticleSystem>();
                particles.SetEmissionRate(20.0f + 10.0f * i);
                particles.SetStartSize(engine::ParticleSystem::MinMax(0.5f, 1.0f + i));
                particles.SetGravityModifier(-0.2f);
                trail.m_Fire.push_back(&particles);
            }
            auto& smoke = root.GetScene().CreateObject("Smoke", &root.GetTransform());
            trail.m_SmokeParticle = &AddQuietParticles(smoke);
            trail.m_FloorBurnedEffect = resources().Load<game::EffectFloorBurned>("Scorch");
            trail.m_DeathSmokeParticle = resources().Load<game::ParticlePoolObject>("DeathSmoke");
            trail.m_EnemyTemplate = resources().Load<game::EnemyBase>("Spawnling");
            // The chance is read when this builder runs, so a test that wants another value must
            // set the field before then; a trail already built keeps its old chance.
            trail.m_ChanceToSpawnOtherEnemy = chanceToSpawnOtherEnemy;
        });
        RegisterMonster<game::EnemyFire>("Firespire");
        RegisterMonster<game::EnemyFlamering>("Flamering");
        Frames(1);
    }

    // Gives the monster types the same parts, and the type alone makes the difference. T needs the
    // model, renderer, smoke and trail fields set below, or the instantiation does not compile.
    template <class T>
    void RegisterMonster(const std::string& name) {
        resources().RegisterTemplate(name, [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
            auto& model = root.GetScene().CreateObject("Model", &root.GetTransform());
            auto& renderer = model.AddComponent<engine::Renderer>(std::make_shared<engine::Material>("Flame"));
            auto& smoke = root.GetScene().CreateObject("Smoke", &root.GetTransform());
            AddRewards(root, coin);
            auto& monster = root.AddComponent<T>();
            WireEnemy(monster, 10);
            monster.m_Model = &model.GetTransform();
            monster.m_ModelRenderer = &renderer;
            monster.m_SmokeParticle = &AddQuietParticles(smoke);
            monster.m_Trail = resources().Load<game::EnemyFireTrail>("FireTrail");
        });
    }

    // Places an enemy of the template through the spawner, forced past the enemy limit.
    template <class T>
    T* Place(const std::string& name, engine::vec3 position) {
        // The result is null both when nothing was spawned and when the spawned enemy is not a T,
        // for example when the name belongs to another monster's template. Check it before use.
        game::EnemyBase* placed = spawner->SpawnEnemy(resources().Load<game::EnemyBase>(name), position, true);
        return placed ? dynamic_cast<T*>(placed) : nullptr;
    }
    // Filters the spawner's list by type. An empty reference gives a null pointer, which the cast
    // passes on as null, so it is left out in the same way as an enemy of another type.
    template <class T>
    std::vector<T*> InGame() {
        std::vector<T*> out;
        for (const auto& ref : spawner->EnemiesInGame())
            if (T* t = dynamic_cast<T*>(ref.Get())) out.push_back(t);
        return out;
    }
    std::vector<game::EffectFloorBurned*> Marks() { return scene().FindComponents<game::EffectFloorBurned>(); }

    game::CollectableCoin* coin = nullptr;
    // Zero unless a test raises it; it is copied into a trail by the "FireTrail" builder.
    float chanceToSpawnOtherEnemy = 0;
};

}  // namespace enemytest
