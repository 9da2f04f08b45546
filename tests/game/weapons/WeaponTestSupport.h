#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyMovementFollow.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTargetPriority.h"
#include "tests/game/enemies/EnemyTestSupport.h"
#include "tests/game/upgrades/UpgradeTestSupport.h"

namespace weapontest {

using enemytest::c_Frame;
using engine::vec3;

// An enemy that stays where it is put, dead or alive: its death does not send it into the pool,
// so a dead one can be moved into a trigger.
class Corpse : public game::EnemyBase {
protected:
    void Died() override {}
};

// The scene of the enemy tests with the enemies weapons aim at:
//   "Target"  a still enemy of life 10 with a body and a collider of radius 0.5 at its feet;
//   "Walker"  the same, with a follower's movement (speed 2) that can be slowed;
//   "Corpse"  one whose death leaves it standing.
// Each carries a WeaponTargetPriority. Placed ones come from the pool. The player at the origin
// has a life.
class WeaponSceneFixture : public enemytest::EnemySceneFixture {
protected:
    WeaponSceneFixture() {
        BuildBindings(false, true);
        coin = RegisterCoin();
        RegisterEnemy<enemytest::TestEnemy>("Target", false);
        RegisterEnemy<enemytest::TestEnemy>("Walker", true);
        RegisterEnemy<Corpse>("Corpse", false);
        Frames(1);
    }

    template <class T>
    void RegisterEnemy(const std::string& name, bool walks) {
        resources().RegisterTemplate(name, [this, walks](engine::GameObject& root) {
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            body.SetKinematic(!walks);
            root.AddComponent<engine::SphereCollider>(0.5f);
            root.AddComponent<game::WeaponTargetPriority>().m_Priority = 1;
            AddRewards(root, coin);
            WireEnemy(root.AddComponent<T>(), 10);
            if (walks) {
                auto& movement = root.AddComponent<game::EnemyMovementFollow>();
                movement.m_GamePaused = &paused;
                movement.m_MovementSpawnBonus = &speedBonus;
                movement.m_BaseMovementSpeed = 2;
            }
        });
    }

    // An enemy of the template at `position` with the given Priority (set before it can be seen).
    game::EnemyBase* Place(const std::string& name, vec3 position, int priority = 1) {
        engine::GameObject* templateObject = resources().Load(name);
        engine::GameObject* object = game::ObjectPoolingSystem::Get(templateObject);
        if (!object) return nullptr;
        object->SetName(templateObject->Name());
        object->GetTransform().SetPosition(position);
        object->GetComponent<game::WeaponTargetPriority>()->m_Priority = priority;
        return object->GetComponent<game::EnemyBase>();
    }

    // A tracker with a trigger sphere of `radius` at `position`, on a body of its own (so still
    // enemies meet it too).
    game::WeaponTarget& MakeTracker(game::WeaponTarget::TargetPriority mode, float radius = 5.0f,
                                    vec3 position = vec3(0.0f)) {
        auto& object = scene().CreateObject("Tracker");
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        object.AddComponent<engine::SphereCollider>(radius).SetTrigger(true);
        auto& tracker = object.AddComponent<game::WeaponTarget>();
        tracker.m_TargetPriority = mode;
        return tracker;
    }

    // Enough frames for a physics step to see what was placed, and to hand out its contacts.
    void Step() { Frames(2); }

    static std::vector<game::EnemyBase*> Listed(const game::WeaponTarget& tracker) { return tracker.EnemiesInRange(); }

    game::CollectableCoin* coin = nullptr;
};

}  // namespace weapontest
