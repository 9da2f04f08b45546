/*
 * Checks how a nozzle picks its target from a tracker and turns towards it. Each test builds a
 * carrier with the nozzle on it, places pooled enemies at chosen distances, runs frames and then
 * compares the remembered target and the facing. Without a lock the aim follows the tracker's
 * first enemy; with one it keeps its target until that enemy is outranked, leaves the range, dies
 * or is put into the pool.
 */
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "game/weapons/WeaponAutoAim.h"

namespace {

using Mode = game::WeaponTarget::TargetPriority;
using engine::vec3;
using game::EnemyBase;
using game::WeaponAutoAim;
using game::WeaponTarget;

// A carrier at the origin facing +x, with a nozzle on it that aims from the tracker on the
// nozzle's object.
class WeaponAutoAimTest : public weapontest::WeaponSceneFixture {
protected:
    // With the default speed of 1 the nozzle completes its turn within a frame, so tests can
    // compare the facing right after a step. The carrier faces +x, a direction in which the
    // turning tests place no enemy, so facing +x shows the fallback. The nozzle sits 1 above the
    // carrier, which makes a tilt towards enemies on the ground visible.
    WeaponAutoAim& MakeAim(bool lock, float speed = 1.0f) {
        auto& carrier = scene().CreateObject("Carrier");
        carrier.GetTransform().SetRotation(engine::math::LookRotation(vec3(1, 0, 0)));
        WeaponTarget& tracker = MakeTracker(Mode::DISTANCE, 6.0f);
        tracker.GetTransform().SetParent(&carrier.GetTransform(), false);
        tracker.GetTransform().SetLocalPosition(vec3(0, 1, 0));
        auto& aim = tracker.GetGameObject().AddComponent<WeaponAutoAim>();
        aim.m_LockTarget = lock;
        aim.m_Speed = speed;
        return aim;
    }
    static vec3 Facing(const WeaponAutoAim& aim) { return aim.GetTransform().Forward(); }
    static void ExpectFacing(const WeaponAutoAim& aim, vec3 direction) {
        const vec3 facing = Facing(aim);
        EXPECT_NEAR(facing.x, direction.x, 1e-3f);
        EXPECT_NEAR(facing.y, direction.y, 1e-3f);
        EXPECT_NEAR(facing.z, direction.z, 1e-3f);
    }
};

TEST_F(WeaponAutoAimTest, WithoutALockItAimsAtTheFirstEnemyEveryFrameLevelWithItself) {
    WeaponAutoAim& aim = MakeAim(false);
    EnemyBase* far = Place("Target", vec3(0, 0, 4));
    Step();
    EXPECT_EQ(aim.EnemyTarget(), far);
    ExpectFacing(aim, vec3(0, 0, 1));  // level: the enemy's feet are lower than the nozzle
    // At distance 2 it comes before the enemy at 4, and without a lock the aim switches at once.
    EnemyBase* near = Place("Target", vec3(-2, 0, 0));
    Step();
    EXPECT_EQ(aim.EnemyTarget(), near);
    ExpectFacing(aim, vec3(-1, 0, 0));
}

// The share is taken per frame and not scaled by time: frames of 1/60 s and 1/20 s both cover a
// quarter of what is left. The remainder shrinks by about 0.75 each frame, so after 60 more frames
// practically nothing of the turn is left.
TEST_F(WeaponAutoAimTest, ItTurnsByItsShareOfTheRemainingTurnEachFrameWhateverTheFrameLasts) {
    WeaponAutoAim& aim = MakeAim(false, 0.25f);
    Place("Target", vec3(0, 0, 3));
    Step();
    const engine::quat look = engine::math::LookRotation(vec3(0, 0, 1));
    for (float frame : {1.0f / 60, 1.0f / 20}) {
        const engine::quat before = aim.GetTransform().Rotation();
        engine.RunFrame(frame);
        const engine::quat expected = engine::math::Nlerp(before, look, 0.25f);
        EXPECT_LT(engine::math::Angle(aim.GetTransform().Rotation(), expected), 0.01f) << frame;
    }
    Frames(60);
    ExpectFacing(aim, vec3(0, 0, 1));
}

TEST_F(WeaponAutoAimTest, ALockedTargetStaysUntilTheFirstEnemyOutranksIt) {
    WeaponAutoAim& aim = MakeAim(true);
    EnemyBase* locked = Place("Target", vec3(0, 0, 4), 2);
    Step();
    ASSERT_EQ(aim.EnemyTarget(), locked);
    // Nearer than the locked enemy, 1 against 4, so the tracker puts it first. With the same
    // Priority of 2 this is not enough to break the lock.
    EnemyBase* equal = Place("Target", vec3(1, 0, 0), 2);
    Step();
    EXPECT_EQ(aim.GetWeaponTarget()->ClosestEnemy(), equal);
    EXPECT_EQ(aim.EnemyTarget(), locked) << "a first enemy of the same Priority does not take over";
    // Placed nearest of the three, about 0.71 away, and with Priority 3. It has to be the
    // tracker's first enemy as well as outrank the locked one, since the lock is weighed against
    // that first enemy.
    EnemyBase* weightier = Place("Target", vec3(-0.5f, 0, 0.5f), 3);
    Step();
    ASSERT_EQ(aim.GetWeaponTarget()->ClosestEnemy(), weightier);
    EXPECT_EQ(aim.EnemyTarget(), weightier);
    ExpectFacing(aim, glm::normalize(vec3(-0.5f, 0, 0.5f)));
}

TEST_F(WeaponAutoAimTest, ALockedTargetThatLeavesTheRangeGivesWayToTheFirstEnemy) {
    WeaponAutoAim& aim = MakeAim(true);
    EnemyBase* locked = Place("Target", vec3(0, 0, 4));
    Step();
    // Farther away than the locked enemy but within the range of 6, so it is ready to take over
    // once the locked one is moved out to 20.
    EnemyBase* other = Place("Target", vec3(0, 0, -5));
    Step();
    ASSERT_EQ(aim.EnemyTarget(), locked);
    locked->GetTransform().SetPosition(vec3(0, 0, 20));
    Step();
    EXPECT_EQ(aim.EnemyTarget(), other);
}

TEST_F(WeaponAutoAimTest, WithNoEnemyInRangeItTurnsTheWayItsCarrierFacesAndRemembersTheLastTarget) {
    WeaponAutoAim& aim = MakeAim(false);
    EnemyBase* enemy = Place("Target", vec3(0, 0, -4));
    Step();
    ASSERT_EQ(aim.EnemyTarget(), enemy);
    ExpectFacing(aim, vec3(0, 0, -1));
    enemy->GetTransform().SetPosition(vec3(0, 0, -20));
    Step();
    EXPECT_FALSE(aim.GetWeaponTarget()->HasAnyEnemyInRange());
    ExpectFacing(aim, vec3(1, 0, 0));
    // The remembered target and the facing part ways here: the nozzle turns back to the carrier's
    // direction while the enemy out of range is still kept as the target.
    EXPECT_EQ(aim.EnemyTarget(), enemy);
}

TEST_F(WeaponAutoAimTest, ATargetThatDiesOrGoesBackIntoThePoolIsForgotten) {
    WeaponAutoAim& aim = MakeAim(true);
    EnemyBase* killed = Place("Target", vec3(0, 0, 3));
    Step();
    ASSERT_EQ(aim.EnemyTarget(), killed);
    killed->TakeDamage(100);
    // No frame runs between the death and this check, so the target is dropped by the death itself
    // and not by the next update.
    EXPECT_EQ(aim.EnemyTarget(), nullptr);
    EnemyBase* putAway = Place("Target", vec3(0, 0, 3));
    Step();
    ASSERT_EQ(aim.EnemyTarget(), putAway);
    // Moved out of range first, so that the loss of the target below can only come from the return
    // to the pool.
    putAway->GetTransform().SetPosition(vec3(0, 0, 30));
    Step();
    ASSERT_EQ(aim.EnemyTarget(), putAway) << "out of range, still remembered";
    game::ObjectPoolingSystem::Put(&putAway->GetGameObject());
    EXPECT_EQ(aim.EnemyTarget(), nullptr);
    // the same pooled object placed again elsewhere is a new enemy, not the one aimed at
    Place("Target", vec3(0, 0, 30));
    Frames(3);
    EXPECT_EQ(aim.EnemyTarget(), nullptr);
}

}  // namespace
