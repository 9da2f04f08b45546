/*
 * Covers the two flame monsters, Firespire and Flamering: shrinking with life, the spawn
 * animation, smoke and shake on a hit, and the trail of patches they leave. Tests place a monster
 * through the inherited fixture, damage or move it, and read its model scale, collider radius and
 * material values. What both kinds share is run for each by name, while the shake and the flame
 * offset belong to Firespire alone. The spawn animation also drives the model scale, so tests of
 * exact sizes first wait until it is over.
 */
#include <gtest/gtest.h>

#include "FireTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFlamering.h"

namespace {

using enemytest::c_Frame;
using engine::vec3;
using game::EnemyFire;
using game::EnemyFireTrail;
using game::EnemyFlamering;

class EnemyFireTest : public enemytest::FireSceneFixture {
protected:
    // Reads x only; the shrink test checks z on its own.
    static float ModelScale(game::EnemyFlameBase* monster) { return monster->m_Model->LocalScale().x; }
    static float Radius(game::EnemyFlameBase* monster) { return monster->GetCollider()->Radius(); }
    static float Shake(EnemyFire* monster) { return monster->EnemyMaterial()->GetFloat(EnemyFire::c_HitShake); }
};

// Size is 0.3 + 0.7 times the share of life left: 5 of 10 gives 0.65 and none gives 0.3. The
// collider follows from its radius of 0.5, to 0.325 and 0.15.
TEST_F(EnemyFireTest, ModelAndColliderShrinkWithLifeToAThirdAtZero) {
    struct Case {
        float damage;
        float share;
    };
    for (const char* kind : {"Firespire", "Flamering"}) {
        auto* monster = Place<game::EnemyFlameBase>(kind, vec3(20, 0, 0));
        ASSERT_NE(monster, nullptr) << kind;
        RunFor(0.7f);  // past the spawn animation
        EXPECT_FLOAT_EQ(ModelScale(monster), 1);
        EXPECT_FLOAT_EQ(Radius(monster), 0.5f);
        monster->TakeDamage(5);
        EXPECT_NEAR(ModelScale(monster), 0.65f, 1e-5f) << kind;
        EXPECT_NEAR(monster->m_Model->LocalScale().z, 0.65f, 1e-5f);
        EXPECT_NEAR(Radius(monster), 0.5f * 0.65f, 1e-5f) << kind;
        monster->TakeDamage(5);
        // The killing hit still applies the smallest size, which can be read because a monster put
        // out of play keeps its model and collider.
        EXPECT_FALSE(monster->GetGameObject().ActiveSelf());
        EXPECT_NEAR(ModelScale(monster), 0.3f, 1e-5f) << kind;
        EXPECT_NEAR(Radius(monster), 0.15f, 1e-5f) << kind;
    }
}

TEST_F(EnemyFireTest, ANewSpawnGrowsInOverSixTenthsOfASecondAtFullLifeAndRadius) {
    auto* monster = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    RunFor(0.7f);
    // Left at 1 of 10 life, so model and collider are small when it goes back and the respawn has
    // something to restore.
    monster->TakeDamage(9);
    monster->ReturnToPool();
    auto* again = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    ASSERT_EQ(again, monster);
    EXPECT_FLOAT_EQ(again->Life(), 10);
    EXPECT_FLOAT_EQ(Radius(again), 0.5f);
    EXPECT_TRUE(again->IsSpawnAnimating());
    EXPECT_LT(ModelScale(again), 0.1f);
    RunFor(0.3f);
    // Half of the 0.6 s growth gives a scale of 0.5, plus up to a frame's worth of progress.
    EXPECT_NEAR(ModelScale(again), 0.5f + c_Frame / 0.6f, 0.04f);
    RunFor(0.35f);
    EXPECT_FLOAT_EQ(ModelScale(again), 1);
    EXPECT_FALSE(again->IsSpawnAnimating());
}

// The hit comes 0.2 s into the growth, which goes on to full size even though life is 5. One more
// damage leaves 4 of 10, and only then does the model drop to 0.3 + 0.7 * 0.4 = 0.58.
TEST_F(EnemyFireTest, AHitDuringTheSpawnAnimationShrinksOnlyAtTheNextHit) {
    auto* monster = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    RunFor(0.2f);
    monster->TakeDamage(5);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(ModelScale(monster), 1) << "the animation ends at full size whatever the life";
    monster->TakeDamage(1);
    EXPECT_NEAR(ModelScale(monster), 0.3f + 0.7f * 0.4f, 1e-5f);
}

// No frame runs between the hits, so the first three particles are still there and the count adds
// up to six.
TEST_F(EnemyFireTest, EveryHitPuffsThreeSmokeParticles) {
    auto* monster = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    Frames(1);
    monster->TakeDamage(1);
    EXPECT_EQ(monster->m_SmokeParticle->ParticleCount(), 3);
    monster->TakeDamage(1);
    EXPECT_EQ(monster->m_SmokeParticle->ParticleCount(), 6);
}

TEST_F(EnemyFireTest, AHitShakesAtFullStrengthForHalfASecondThenFadesOverSixTenths) {
    auto* monster = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    Frames(1);
    monster->TakeDamage(1);
    EXPECT_FLOAT_EQ(Shake(monster), 1);
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(Shake(monster), 1);
    // 0.8 s after the hit: 0.5 s held and 0.3 of the 0.6 s fade, so about half strength remains.
    RunFor(0.35f);  // 0.3 s into the fade
    EXPECT_NEAR(Shake(monster), 0.5f, 0.06f);
    monster->TakeDamage(1);  // a hit during the fade starts it over
    EXPECT_FLOAT_EQ(Shake(monster), 1);
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(Shake(monster), 1);
    // 1.2 s after the second hit, past the 1.1 s that the hold and the fade take together.
    RunFor(0.75f);
    EXPECT_FLOAT_EQ(Shake(monster), 0);
    EXPECT_FALSE(monster->IsShaking());
}

TEST_F(EnemyFireTest, AKillingHitStartsNoShake) {
    auto* monster = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    Frames(1);
    monster->TakeDamage(50);
    EXPECT_FLOAT_EQ(Shake(monster), 0);
    EXPECT_FALSE(monster->IsShaking());
}

TEST_F(EnemyFireTest, PutBackStopsTheShakeAndRestoresTheColliderOfAFireMonster) {
    auto* monster = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    Frames(1);
    monster->TakeDamage(5);
    // The hit had cut the radius to 0.325 and started a shake; both must be undone by the return
    // itself, as no frame follows.
    monster->ReturnToPool();
    EXPECT_FLOAT_EQ(Shake(monster), 0);
    EXPECT_FLOAT_EQ(Radius(monster), 0.5f);
}

// Two monsters alive together must each have their own material value, within 0 to 1; a shared
// material would make the offsets equal.
TEST_F(EnemyFireTest, EachFireMonsterDrawsItsOwnFlameOffset) {
    auto* first = Place<EnemyFire>("Firespire", vec3(20, 0, 0));
    auto* second = Place<EnemyFire>("Firespire", vec3(-20, 0, 0));
    Frames(1);
    const float a = first->EnemyMaterial()->GetFloat(EnemyFire::c_FireOffsetY);
    const float b = second->EnemyMaterial()->GetFloat(EnemyFire::c_FireOffsetY);
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 1);
    EXPECT_GE(b, 0);
    EXPECT_LE(b, 1);
    EXPECT_NE(a, b);
}

TEST_F(EnemyFireTest, ARingDoesNotShake) {
    auto* ring = Place<EnemyFlamering>("Flamering", vec3(20, 0, 0));
    Frames(1);
    ring->TakeDamage(1);
    EXPECT_FLOAT_EQ(ring->EnemyMaterial()->GetFloat(EnemyFire::c_HitShake), 0);
    // Not merely zero: the ring's material has no such value set at all.
    EXPECT_FALSE(ring->EnemyMaterial()->HasFloat(EnemyFire::c_FireOffsetY));
}

// Three radii of 0.5 make 1.5 units between patches. Twelve steps of 0.25 cover 3 units from x =
// 10, so patches follow at 11.5 and 13. They lie at height 0 though the monster walks at 0.8,
// while the remembered position keeps that height.
TEST_F(EnemyFireTest, APatchIsDroppedOnTheFloorEveryThreeColliderRadii) {
    for (const char* kind : {"Firespire", "Flamering"}) {
        auto* monster = Place<game::EnemyFlameBase>(kind, vec3(10, 0, 10));
        Frames(1);
        EXPECT_FLOAT_EQ(monster->DistanceToSpawnTrail(), 1.5f);
        // the first frame after a spawn drops a patch at the spawn point
        auto patches = InGame<EnemyFireTrail>();
        ASSERT_EQ(patches.size(), 1u) << kind;
        EXPECT_EQ(patches[0]->GetTransform().Position(), vec3(10, 0, 10));
        // walking at the height of 0.8, in steps of 0.25
        for (int step = 1; step <= 12; ++step) {
            monster->GetTransform().SetPosition(vec3(10 + 0.25f * step, 0.8f, 10));
            Frames(1);
        }
        patches = InGame<EnemyFireTrail>();
        ASSERT_EQ(patches.size(), 3u) << kind << ": at 1.5 and 3.0 units travelled";
        EXPECT_EQ(patches[1]->GetTransform().Position(), vec3(11.5f, 0, 10));
        EXPECT_EQ(patches[2]->GetTransform().Position(), vec3(13, 0, 10));
        EXPECT_EQ(monster->LastTrailSpawnPosition(), vec3(13, 0.8f, 10));
        // Patches and monster are removed so the second kind starts with none in play and its
        // first patch is counted as one.
        for (EnemyFireTrail* patch : patches) patch->TakeDamage(100);
        monster->TakeDamage(100);
        Frames(1);
    }
}

TEST_F(EnemyFireTest, PatchesArePlacedPastTheEnemyLimit) {
    // Fills the game up to its limit, far from where the monster will stand.
    for (int i = 0; i < game::SpawnController::c_MaxEnemys; ++i)
        ASSERT_NE(spawner->SpawnEnemy(resources().Load<game::EnemyBase>("Spawnling"), vec3(50, 0, i), true), nullptr);
    auto* monster = Place<EnemyFire>("Firespire", vec3(10, 0, 10));
    Frames(1);
    EXPECT_EQ(InGame<EnemyFireTrail>().size(), 1u);
    // Going over the limit shows that the patch was placed in a full game and not in a slot that
    // happened to be free.
    EXPECT_GT(spawner->EnemiesInGameCount(), game::SpawnController::c_MaxEnemys);
    (void)monster;
}

}  // namespace
