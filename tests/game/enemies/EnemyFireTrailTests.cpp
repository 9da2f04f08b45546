/*
 * Steps burning patches through engine frames and checks their life: 10 points held through a 3 s
 * delay, then burnt at 2 per second, so an undisturbed patch is gone 8 s after its spawn. A patch
 * ends either by burning out or by being put out through TakeDamage, and the tests compare what
 * each end brings in rewards, kill counts and new enemies. Flames, scorch mark and smoke are
 * checked against that same life. Patches and marks come back from pools, so some tests bring an
 * object back and look for state left from its earlier stay.
 */
#include <gtest/gtest.h>

#include "FireTestSupport.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/enemies/FireTrailSystem.h"

namespace {

using enemytest::c_Frame;
using enemytest::EnemyEventLog;
using enemytest::TestEnemy;
using engine::vec3;
using game::EffectFloorBurned;
using game::EnemyFireTrail;

class EnemyFireTrailTest : public enemytest::FireSceneFixture {
protected:
    EnemyFireTrail* PlacePatch(vec3 position = vec3(4, 0, 4)) { return Place<EnemyFireTrail>("FireTrail", position); }

    // Engine seconds from now until the patch leaves the game, or -1 within `limit`.
    float TimeToBurnOut(EnemyFireTrail* patch, float limit) {
        // Steps one frame at a time, so the answer is exact to a frame. A patch that is already
        // inactive gives 0 and a timeout gives -1; both fail the callers' check for a time above
        // 0.
        const float start = engine::Time::Now();
        while (patch->GetGameObject().ActiveSelf()) {
            if (engine::Time::Now() - start > limit) return -1;
            Frames(1);
        }
        return engine::Time::Now() - start;
    }
};

TEST_F(EnemyFireTrailTest, AnUntouchedPatchBurnsOutEightSecondsAfterItsSpawn) {
    EnemyFireTrail* patch = PlacePatch();
    ASSERT_NE(patch, nullptr);
    // The patch counts as decaying from its spawn, even though its life stays at 10 until the
    // delay has passed.
    EXPECT_TRUE(patch->IsDecaying());
    RunFor(3);
    EXPECT_FLOAT_EQ(patch->Life(), 10) << "nothing burns during the delay";
    RunFor(2.5f);
    EXPECT_NEAR(patch->Life(), 5, 0.1f);
    // 5.5 s have already run. The 5 life left at 2 per second take another 2.5 s, which makes 8.
    EXPECT_NEAR(TimeToBurnOut(patch, 10) + 5.5f, 8, 2 * c_Frame);
}

TEST_F(EnemyFireTrailTest, APauseOfFourSecondsMovesTheBurnOutToTwelve) {
    struct Case {
        float pauseAt;
    };
    // A pause at 1 s falls in the delay, one at 5 s in the burning, when about 6 life is left.
    // Both must stop the clock: 1 + 4 + 7 and 5 + 4 + 3 both make 12.
    for (Case c : {Case{1}, Case{5}}) {
        EnemyFireTrail* patch = PlacePatch();
        RunFor(c.pauseAt);
        paused.SetValue(true);
        RunFor(4);
        paused.SetValue(false);
        EXPECT_NEAR(TimeToBurnOut(patch, 20) + c.pauseAt + 4, 12, 2 * c_Frame) << c.pauseAt;
    }
}

TEST_F(EnemyFireTrailTest, APatchHitEveryThreeTenthsOfASecondNeverBurnsOut) {
    EnemyFireTrail* patch = PlacePatch();
    // 70 hits 0.3 s apart last 21 s, far beyond the usual 8. Together they take just 0.7 life, so
    // the damage itself can't put the patch out and any further loss would be decay.
    for (int hit = 0; hit < 70; ++hit) {
        patch->TakeDamage(0.01f);
        RunFor(0.3f);
    }
    EXPECT_TRUE(patch->GetGameObject().ActiveSelf());
    EXPECT_NEAR(patch->Life(), 10 - 0.7f, 1e-3f);
    // once the hits stop, it burns out half a second later at the usual rate
    RunFor(0.2f);
    // The last hit is now 0.3 + 0.2 = 0.5 s old, so decay is just starting again and the next
    // second costs 2 life.
    const float life = patch->Life();
    RunFor(1);
    EXPECT_NEAR(patch->Life(), life - 2, 0.1f);
}

TEST_F(EnemyFireTrailTest, BurningOutPaysNothingAndIsNoKill) {
    EnemyFireTrail* patch = PlacePatch();
    EnemyEventLog log;
    log.Watch(*patch);
    ASSERT_GT(TimeToBurnOut(patch, 10), 0);
    // No OnTakeDamage is logged: decay lowers the life without counting as a hit.
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnDead"}));
    EXPECT_EQ(log.killedOnDead, (std::vector<bool>{false}));
    EXPECT_FLOAT_EQ(experience.Value(), 0);
    EXPECT_TRUE(CoinsOnTheFloor().empty());
    EXPECT_EQ(spawner->FireKillCount(), 0);
    EXPECT_TRUE(InGame<EnemyFireTrail>().empty());
}

TEST_F(EnemyFireTrailTest, PutOutByWaterItPaysAndCountsAsAFireKill) {
    EnemyFireTrail* patch = PlacePatch();
    Frames(1);
    // 25 is more than the 10 life, so a single hit puts the patch out within this call, with no
    // frame needed.
    patch->TakeDamage(25);
    EXPECT_FALSE(patch->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(experience.Value(), 1);
    EXPECT_EQ(CoinsOnTheFloor().size(), 1u);
    EXPECT_EQ(spawner->FireKillCount(), 1);
    // A fire kill goes to its own counter and leaves the count of ordinary kills alone.
    EXPECT_EQ(spawner->KillCount(), 0);
}

TEST_F(EnemyFireTrailTest, OnlyABurntOutPatchStartsANewEnemyWhereItStood) {
    // A chance of 1 makes the spawn certain, so a missing enemy can't be put down to a lucky roll.
    chanceToSpawnOtherEnemy = 1;
    EnemyFireTrail* burning = PlacePatch(vec3(3, 0, -2));
    EnemyFireTrail* doused = PlacePatch(vec3(-6, 0, 1));
    Frames(1);
    doused->TakeDamage(100);
    // Checked while the other patch still burns, so an enemy found here could come only from the
    // doused one.
    EXPECT_TRUE(InGame<TestEnemy>().empty());
    ASSERT_GT(TimeToBurnOut(burning, 10), 0);
    auto started = InGame<TestEnemy>();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->GetTransform().Position(), vec3(3, 0, -2));
    EXPECT_EQ(started[0]->GetGameObject().Name(), "Spawnling");
}

TEST_F(EnemyFireTrailTest, TheNewEnemyRespectsTheEnemyLimit) {
    chanceToSpawnOtherEnemy = 1;
    EnemyFireTrail* patch = PlacePatch();
    // Fills the game up to the limit before the patch burns out; with the chance at 1, the limit
    // is what must stop the new enemy.
    for (int i = 0; i < game::SpawnController::c_MaxEnemys; ++i)
        spawner->SpawnEnemy(resources().Load<game::EnemyBase>("Spawnling"), vec3(50, 0, i), true);
    const size_t before = InGame<TestEnemy>().size();
    ASSERT_GT(TimeToBurnOut(patch, 10), 0);
    EXPECT_EQ(InGame<TestEnemy>().size(), before);
}

TEST_F(EnemyFireTrailTest, WithNoChanceABurntOutPatchStartsNothing) {
    EnemyFireTrail* patch = PlacePatch();
    ASSERT_GT(TimeToBurnOut(patch, 10), 0);
    EXPECT_TRUE(InGame<TestEnemy>().empty());
}

TEST_F(EnemyFireTrailTest, TheFlamesFollowTheShareOfLifeLeft) {
    EnemyFireTrail* patch = PlacePatch();
    Frames(1);
    ASSERT_EQ(patch->FireInitialComponents().size(), 2u);
    // Takes 5 of 10 life, leaving a share of 0.5. The first flame then emits 0.5 * 20 = 10 with an
    // upper size of 0.5, the second 0.5 * 30 = 15 with an upper size of 1.
    patch->TakeDamage(5);
    for (size_t i = 0; i < 2; ++i) {
        engine::ParticleSystem* flame = patch->m_Fire[i];
        EXPECT_FLOAT_EQ(flame->EmissionRate(), 0.5f * (20.0f + 10.0f * i));
        EXPECT_EQ(flame->StartSize(), engine::ParticleSystem::MinMax(0.25f, 0.5f * (1.0f + i)));
        EXPECT_FLOAT_EQ(flame->GravityModifier(), -0.1f);
    }
    patch->TakeDamage(5);
    EXPECT_FLOAT_EQ(patch->m_Fire[0]->EmissionRate(), 0);
    patch->ReturnToPool();
    // The pool hands back the same patch, whose flames were scaled down to 0. They must be set
    // from their initial values again, or the fire would start invisible.
    EnemyFireTrail* again = PlacePatch();
    EXPECT_EQ(again, patch);
    EXPECT_FLOAT_EQ(again->m_Fire[1]->EmissionRate(), 30) << "full flames at each spawn";
}

TEST_F(EnemyFireTrailTest, EveryHitPuffsSmoke) {
    EnemyFireTrail* patch = PlacePatch();
    Frames(1);
    patch->TakeDamage(1);
    EXPECT_EQ(patch->m_SmokeParticle->ParticleCount(), 3);
}

TEST_F(EnemyFireTrailTest, TheScorchMarkLiesFlatUnderThePatchAndFadesInWithinTwoSeconds) {
    EnemyFireTrail* patch = PlacePatch(vec3(2, 0, 3));
    EXPECT_TRUE(Marks().empty()) << "the mark comes a frame later";
    Frames(1);
    auto marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    EffectFloorBurned* mark = marks[0];
    EXPECT_EQ(mark->GetTransform().Position(), vec3(2, 0.01f, 3));
    // The mark's forward axis is vertical; the absolute value accepts it pointing up or down.
    EXPECT_NEAR(std::abs(mark->GetTransform().Forward().y), 1, 1e-5f) << "lying flat";
    EXPECT_LT(mark->Amount(), 0.05f);
    RunFor(0.5f);
    // An even fade over 2 s stands near 0.26 here, after half a second and one frame.
    EXPECT_GT(mark->Amount(), 0.24f);
    EXPECT_LT(mark->Amount(), 0.51f);
    RunFor(1.6f);
    EXPECT_FLOAT_EQ(mark->Amount(), 1);
    // The fade is over after about 2.1 s while the patch is still in its 3 s delay, so the two run
    // on separate clocks.
    EXPECT_FALSE(patch->IsBurningFloor());
}

TEST_F(EnemyFireTrailTest, APatchThatDiesEarlyLeavesItsMarkAtTheOpacityReached) {
    EnemyFireTrail* patch = PlacePatch();
    RunFor(0.5f);
    EffectFloorBurned* mark = Marks().at(0);
    patch->TakeDamage(100);
    const float reached = mark->Amount();
    // Makes sure the fade was cut short. A mark already at full opacity would pass the check below
    // without proving anything.
    ASSERT_LT(reached, 0.6f);
    RunFor(2);
    EXPECT_FLOAT_EQ(mark->Amount(), reached);
    EXPECT_TRUE(mark->GetGameObject().ActiveSelf());
    EXPECT_FALSE(patch->IsBurningFloor());
    EXPECT_FALSE(patch->IsDecaying());
}

TEST_F(EnemyFireTrailTest, APatchStopsFadingInAMarkThatThePoolHandedOutAgain) {
    EnemyFireTrail* patch = PlacePatch();
    RunFor(0.3f);
    EffectFloorBurned* mark = Marks().at(0);
    mark->ChangeAlpha(0);  // back to the pool, as a faded mark goes
    ASSERT_FALSE(mark->GetGameObject().ActiveSelf());
    auto* scorch = resources().Load<EffectFloorBurned>("Scorch");
    EffectFloorBurned* taken = scorch->GetFromPool()->GetComponent<EffectFloorBurned>();
    ASSERT_EQ(taken, mark) << "the same mark, now someone else's";
    // The patch still remembers this mark from its own fade. If it went on, it would overwrite 0.8
    // during the next half second.
    taken->ChangeAlpha(0.8f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(taken->Amount(), 0.8f);
    EXPECT_FALSE(patch->IsBurningFloor());
}

// A patch does not move once placed, so it lands once, in the frame it came, rather than every
// frame as a monster does; a patch back from the pool lands again.
TEST_F(EnemyFireTrailTest, APatchPlacedAboveHeightOneLandsInTheFrameItCame) {
    struct Case {
        float height;
        float after;
    };
    // The limit is strict: 3 and 1.5 drop to 0, while 1.0 and 0.8 stay where they are.
    for (Case c : {Case{3.0f, 0}, Case{1.5f, 0}, Case{1.0f, 1.0f}, Case{0.8f, 0.8f}})
        for (int stay = 0; stay < 2; ++stay) {
            EnemyFireTrail* patch = PlacePatch();
            ASSERT_NE(patch, nullptr);
            // Moved before the first frame runs, because the landing happens in that frame and is
            // not repeated later.
            patch->GetTransform().SetPosition(vec3(2, c.height, -3));
            Frames(1);
            EXPECT_EQ(patch->GetTransform().Position(), vec3(2, c.after, -3)) << c.height << " stay " << stay;
            EXPECT_EQ(Marks().at(0)->GetTransform().Position(), vec3(2, c.after + 0.01f, -3))
                << "the mark lies under where it landed";
            patch->ReturnToPool();
            // Sends the marks back too, so that Marks().at(0) in the next round is the new patch's
            // mark and not an old one.
            for (EffectFloorBurned* mark : Marks()) mark->ChangeAlpha(0);
        }
}

TEST_F(EnemyFireTrailTest, DeathLeavesASmokePuffFromThePool) {
    EnemyFireTrail* patch = PlacePatch(vec3(-3, 0, 7));
    Frames(1);
    patch->TakeDamage(100);
    auto smokes = scene().FindComponents<game::ParticlePoolObject>();
    ASSERT_EQ(smokes.size(), 1u);
    EXPECT_EQ(smokes[0]->GetTransform().Position(), vec3(-3, 0, 7));
    EXPECT_EQ(smokes[0]->GetGameObject().Name(), "DeathSmoke");
}

// Patches are stepped together by the scene's patch system, not by frame tasks of their own.
TEST_F(EnemyFireTrailTest, ManyPatchesBurnOutTogetherWithoutAFrameTaskEach) {
    const size_t tasksBefore = engine.Tasks().RunningCount();
    std::vector<EnemyFireTrail*> patches;
    // Lays the patches out in 15 rows of 20; number 47, for example, stands at (7, 0, 2).
    for (int i = 0; i < 300; ++i) patches.push_back(PlacePatch(vec3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20))));
    auto& system = scene().GetSystem<game::FireTrailSystem>();
    EXPECT_EQ(system.PatchCount(), 300u);
    EXPECT_EQ(engine.Tasks().RunningCount(), tasksBefore) << "no patch runs a frame task";
    patches[7]->TakeDamage(100);
    EXPECT_EQ(system.PatchCount(), 299u) << "a patch put out leaves the system at once";
    // 7.9 s is just short of the burn-out and the next 0.2 s takes it past 8, so the whole group
    // must vanish between the two checks.
    RunFor(7.9f);
    EXPECT_EQ(system.PatchCount(), 299u);
    RunFor(0.2f);
    EXPECT_EQ(system.PatchCount(), 0u) << "all of them burn out 8 s after their spawn";
    EXPECT_TRUE(InGame<EnemyFireTrail>().empty());
}

TEST_F(EnemyFireTrailTest, ASwitchedOffPatchBurnsNoMoreAndStartsAfreshWhenSwitchedOn) {
    EnemyFireTrail* patch = PlacePatch();
    // After 4 s the patch has burnt for one second past the delay and holds about 8 life.
    RunFor(4);
    const float life = patch->Life();
    ASSERT_LT(life, 10);
    patch->GetGameObject().SetActive(false);
    EXPECT_FALSE(patch->IsDecaying());
    EXPECT_FALSE(patch->IsBurningFloor());
    RunFor(1);
    EXPECT_FLOAT_EQ(patch->Life(), life);
    patch->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(patch->Life(), 10) << "a new spawn: full life";
    EXPECT_TRUE(patch->IsDecaying());
    // Had the old delay been carried over, the patch would be burning by now; a fresh one still
    // has 0.1 s to go.
    RunFor(2.9f);
    EXPECT_FLOAT_EQ(patch->Life(), 10) << "and the whole delay again";
}

}  // namespace
