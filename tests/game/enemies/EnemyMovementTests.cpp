/*
 * Drives the two enemy movements, one that follows the player and one that wanders, and checks
 * speed, direction and velocity after engine frames. The fixture binds a player and registers a
 * pooled template for each; the tests then take instances from the pool with Spawn. An enemy
 * spawns at base speed 4 times the spawn bonus, while a speed change works on the base speed alone
 * and ends there. Changes are also tested against pausing, switching off and a return to the pool.
 * The last fixture leaves the player unbound to check the wanderer's fallback.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyMovementFollow.h"
#include "game/enemies/EnemyMovementRandom.h"

namespace {

using engine::vec3;
using game::EnemyMovementBase;
using game::EnemyMovementFollow;
using game::EnemyMovementRandom;

class EnemyMovementTest : public enemytest::EnemySceneFixture {
protected:
    EnemyMovementTest() {
        BuildBindings();
        // With the base speed of 4 set in Register, this makes enemies spawn at 4 * 1.5 = 6, so a
        // speed with the bonus can be told from one without it.
        speedBonus.SetValue(1.5f);
        Register<EnemyMovementFollow>("Follower", [](EnemyMovementFollow&) {});
        Register<EnemyMovementRandom>("Walker", [](EnemyMovementRandom& walker) {
            walker.m_TimeToChangeDirection = 1;
            walker.m_MaxDistanceFromPlayer = 10;
        });
    }

    template <class T, class F>
    void Register(const std::string& name, F configure) {
        // Captures configure by value, so the builder doesn't depend on the caller's lambda still
        // being alive. It runs last and can therefore override the shared settings.
        resources().RegisterTemplate(name, [this, configure](engine::GameObject& root) {
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            root.AddComponent<engine::SphereCollider>(0.5f);
            auto& movement = root.AddComponent<T>();
            movement.m_GamePaused = &paused;
            movement.m_MovementSpawnBonus = &speedBonus;
            movement.m_BaseMovementSpeed = 4;
            configure(movement);
        });
    }
    template <class T>
    T* Spawn(const std::string& name, vec3 position) {
        engine::GameObject* templateObject = resources().Load(name);
        // Gives null when the pool supplies nothing. Name and position are set after Get returns,
        // so whatever runs inside Get can't see the new position yet.
        engine::GameObject* object = game::ObjectPoolingSystem::Get(templateObject);
        if (!object) return nullptr;
        object->SetName(templateObject->Name());
        object->GetTransform().SetPosition(position);
        return object->GetComponent<T>();
    }
    static vec3 Velocity(EnemyMovementBase* movement) { return movement->GetRigidbody()->Velocity(); }
};

TEST_F(EnemyMovementTest, AFollowerRunsAtItsBaseSpeedTimesTheSpawnBonusTowardThePlayer) {
    EnemyMovementFollow* follower = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 10));
    ASSERT_NE(follower, nullptr);
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 6);
    Frames(2);  // a frame of 1/60 s may hold no physics step
    const vec3 velocity = Velocity(follower);
    EXPECT_NEAR(glm::length(velocity), 6, 1e-4f);
    EXPECT_NEAR(velocity.z, -6, 1e-3f);
    const float before = follower->GetTransform().Position().z;
    Frames(10);
    EXPECT_LT(follower->GetTransform().Position().z, before);
    // turning a tenth of the way each step: it ends facing the player
    Frames(60);
    // 72 frames are 1.2 s, or about 7.2 units at speed 6. Starting 10 away, the follower is still
    // short of the player, so facing it still means looking along -z.
    EXPECT_NEAR(follower->GetTransform().Forward().z, -1, 0.01f);
}

TEST_F(EnemyMovementTest, AFollowerAboveThePlayerHeadsPartlyDownward) {
    EnemyMovementFollow* level = Spawn<EnemyMovementFollow>("Follower", vec3(8, 0, 0));
    EnemyMovementFollow* above = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0.8f, -4));
    Frames(2);
    EXPECT_NEAR(Velocity(level).y, 0, 1e-5f);
    EXPECT_NEAR(glm::length(Velocity(level)), 6, 1e-4f);
    // From (0, 0.8, -4) the way to the player is about 4.08 long, so the downward part is near 6 *
    // 0.8 / 4.08 = 1.2. The total speed stays 6; height is part of the direction and not added on
    // top.
    EXPECT_LT(Velocity(above).y, -0.5f);
    EXPECT_NEAR(glm::length(Velocity(above)), 6, 1e-4f);
}

TEST_F(EnemyMovementTest, ASlowReplacesTheSpeedForItsDurationThenRestoresTheBaseSpeed) {
    EnemyMovementFollow* follower = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 30));
    Frames(1);
    int calls = 0;
    follower->ApplySpeedMultiplier(0.5f, 2, [&] { ++calls; });
    // 0.5 * 4 = 2. With the spawn bonus included it would be 3.
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 2);
    EXPECT_TRUE(follower->IsSlowed());
    RunFor(1.9f);
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 2);
    EXPECT_EQ(calls, 0);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 4) << "the base speed, without the spawn bonus";
    EXPECT_FALSE(follower->IsSlowed());
    EXPECT_EQ(calls, 1);
    // Runs well past the end of the slow to show that the callback isn't repeated.
    RunFor(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(EnemyMovementTest, ASecondChangeReplacesTheFirstWhoseCallbackNeverComes) {
    EnemyMovementFollow* follower = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 30));
    Frames(1);
    int first = 0;
    int second = 0;
    follower->ApplySpeedMultiplier(0.5f, 2, [&] { ++first; });
    RunFor(1);
    follower->ApplySpeedMultiplier(0.25f, 2, [&] { ++second; });
    // 0.25 of the base speed 4, not of the slowed speed 2: changes don't stack.
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 1);
    // At 2.5 s the first slow would have ended, while the second, begun at 1 s, lasts until 3 s.
    // The 0.6 s further on reaches 3.1 s and sees it end.
    RunFor(1.5f);  // the first would have ended here
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 1);
    EXPECT_TRUE(follower->IsSlowed());
    RunFor(0.6f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(follower->IsSlowed());
}

TEST_F(EnemyMovementTest, AFasterChangeLeavesTheSlowedStateAlone) {
    EnemyMovementFollow* follower = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 30));
    Frames(1);
    // A null callback is allowed. The multiplier of 2 gives 8, and the end of the change still
    // falls back to 4, not to the spawn speed of 6.
    follower->ApplySpeedMultiplier(2, 1, nullptr);
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 8);
    EXPECT_FALSE(follower->IsSlowed());
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 4);
}

TEST_F(EnemyMovementTest, AnEnemyPutBackWhileSlowedComesBackAtItsSpawnSpeedUnslowed) {
    EnemyMovementFollow* follower = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 30));
    Frames(1);
    int calls = 0;
    follower->ApplySpeedMultiplier(0.5f, 1, [&] { ++calls; });
    // Going back to the pool drops the slow at once and restores the spawn speed without calling
    // back.
    game::ObjectPoolingSystem::Put(&follower->GetGameObject());
    EXPECT_FALSE(follower->IsSlowed());
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 6);
    speedBonus.SetValue(2);
    EnemyMovementFollow* again = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 30));
    EXPECT_EQ(again, follower);
    EXPECT_FLOAT_EQ(again->CurrentMovementSpeed(), 8);
    EXPECT_FALSE(again->IsSlowed());
    // Runs past the 1 s the old slow had. If its timer had survived the pool, it would now set the
    // speed to 4 and raise the call count.
    RunFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(again->CurrentMovementSpeed(), 8);
}

TEST_F(EnemyMovementTest, AChangeAskedOfAnInactiveEnemyIsIgnored) {
    EnemyMovementFollow* follower = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 30));
    Frames(1);
    follower->GetGameObject().SetActive(false);
    int calls = 0;
    // The request is dropped whole: no new speed, no timer and no callback, so a caller can't
    // count on being called back.
    follower->ApplySpeedMultiplier(0.5f, 0.5f, [&] { ++calls; });
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 6);
    EXPECT_FALSE(follower->IsSlowed());
    RunFor(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(EnemyMovementTest, WhilePausedEnemiesStandStillButASlowStillRunsOut) {
    EnemyMovementFollow* follower = Spawn<EnemyMovementFollow>("Follower", vec3(0, 0, 30));
    EnemyMovementRandom* walker = Spawn<EnemyMovementRandom>("Walker", vec3(3, 0, 0));
    Frames(1);
    follower->ApplySpeedMultiplier(0.5f, 1, nullptr);
    paused.SetValue(true);
    // Taken right after the pause is set, with no frame in between, so even one step of movement
    // would show in the exact comparisons below.
    const vec3 followerAt = follower->GetTransform().Position();
    const vec3 walkerAt = walker->GetTransform().Position();
    const float timer = walker->m_DirectionChangeTimer;
    RunFor(1.5f);
    EXPECT_EQ(Velocity(follower), vec3(0));
    EXPECT_EQ(Velocity(walker), vec3(0));
    EXPECT_EQ(follower->GetTransform().Position(), followerAt);
    EXPECT_EQ(walker->GetTransform().Position(), walkerAt);
    EXPECT_FLOAT_EQ(walker->m_DirectionChangeTimer, timer);
    // The 1 s slow ran out inside the 1.5 s pause: its clock goes on while movement and the
    // walker's direction timer stand still.
    EXPECT_FALSE(follower->IsSlowed());
    EXPECT_FLOAT_EQ(follower->CurrentMovementSpeed(), 4);
}

TEST_F(EnemyMovementTest, AStrayWalkerHeadsBackTowardThePlayerAtNearlyFullSpeed) {
    EnemyMovementRandom* walker = Spawn<EnemyMovementRandom>("Walker", vec3(30, 0, 0));
    // The direction is random, so it is drawn 20 times. No frame runs in between, which keeps the
    // walker 30 units out, beyond its maximum distance of 10.
    for (int i = 0; i < 20; ++i) {
        walker->ChangeDirection();
        const vec3 d = walker->MovementDirection();
        EXPECT_FLOAT_EQ(d.y, 0);
        EXPECT_GT(glm::length(d), 0.99f);
        EXPECT_LE(glm::length(d), 1.0f + 1e-5f);
        // aiming within 2 units of the player, seen from 30 units away
        EXPECT_LT(d.x, -0.99f);
        // The aim point is at most 2 units to the side and at least 30 - 2 = 28 units away, so the
        // sideways part can't exceed 2 / 28, about 0.07.
        EXPECT_LE(std::abs(d.z), 2.0f / 28.0f + 1e-3f);
    }
}

TEST_F(EnemyMovementTest, AWalkerNearThePlayerWandersInFlatDirectionsShorterThanOne) {
    EnemyMovementRandom* walker = Spawn<EnemyMovementRandom>("Walker", vec3(5, 0, 0));
    bool turned = false;
    vec3 previous = walker->MovementDirection();
    for (int i = 0; i < 20; ++i) {
        walker->ChangeDirection();
        const vec3 d = walker->MovementDirection();
        EXPECT_FLOAT_EQ(d.y, 0);
        EXPECT_LT(glm::length(d), 1.0f);
        // One change in 20 draws is enough; a single draw that repeats the last direction is no
        // failure.
        turned = turned || d != previous;
        previous = d;
    }
    EXPECT_TRUE(turned);
}

TEST_F(EnemyMovementTest, AWalkerChangesDirectionOnSpawnAndEveryIntervalAndMovesAlongIt) {
    EnemyMovementRandom* walker = Spawn<EnemyMovementRandom>("Walker", vec3(3, 0, 0));
    Frames(2);
    const vec3 first = walker->MovementDirection();
    // The direction isn't normalised: its length scales the speed, so a wandering walker moves
    // slower than 6.
    EXPECT_NEAR(glm::length(Velocity(walker) - first * 6.0f), 0, 1e-4f);
    RunFor(0.9f);
    EXPECT_EQ(walker->MovementDirection(), first);
    // The turn falls at 1 s, between the checks at about 0.93 s and 1.13 s. The timer then
    // restarts from 1 and has lost about 0.13 s by the last check.
    RunFor(0.2f);
    EXPECT_NE(walker->MovementDirection(), first);
    EXPECT_NEAR(walker->m_DirectionChangeTimer, 0.9f, 0.05f);
}

TEST_F(EnemyMovementTest, AWalkerWithoutIntervalTurnsOnlyAtSpawn) {
    // An interval of 0 switches the timed turns off instead of turning the walker in each frame.
    Register<EnemyMovementRandom>("Drifter", [](EnemyMovementRandom& walker) { walker.m_TimeToChangeDirection = 0; });
    EnemyMovementRandom* walker = Spawn<EnemyMovementRandom>("Drifter", vec3(3, 0, 0));
    const vec3 first = walker->MovementDirection();
    RunFor(3);
    EXPECT_EQ(walker->MovementDirection(), first);
}

}  // namespace

namespace {

// A scene whose bindings lack the player: a walker told to stay near it says it can't.
class EnemyMovementWithoutPlayerTest : public enemytest::EnemySceneFixture {};

TEST_F(EnemyMovementWithoutPlayerTest, AWalkerWithoutAPlayerToStayNearSaysSoOnce) {
    engine::LogCapture capture;
    // BuildBindings is not called here, so the scene has no player bound when the walker is set
    // up.
    scene().BeginBuild();
    auto& object = scene().CreateObject("Walker");
    object.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& walker = object.AddComponent<EnemyMovementRandom>();
    walker.m_GamePaused = &paused;
    walker.m_MovementSpawnBonus = &speedBonus;
    walker.m_BaseMovementSpeed = 4;
    // About five turns fall into the one second run below, yet the missing player may be reported
    // just once.
    walker.m_TimeToChangeDirection = 0.2f;
    walker.m_MaxDistanceFromPlayer = 10;
    scene().EndBuild();
    RunFor(1);
    EXPECT_EQ(capture.Count("[EnemyMovementRandom] Walker has no Player"), 1u);
    // Without a player it falls back to plain wandering, whose directions are shorter than 1,
    // instead of heading back at nearly full speed.
    EXPECT_LT(glm::length(walker.MovementDirection()), 1.0f);
}

}  // namespace
