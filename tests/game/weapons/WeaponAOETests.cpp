/*
 * Runs the area weapons in a simulated scene and checks their effect on enemies over time: damage
 * per hit, when hits come, how long an area lasts, how large it is, and what pausing and pooling
 * do to it. The wiring helpers fill an area's upgrade and bonus fields from the fixture; the wired
 * kind is registered as a template, placed, and then frames are run before enemies or the area are
 * read. Two parameterised suites send a table of kinds through shared checks, while the other
 * tests set up one kind each and often change a level's values in the fixture's tables first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AreaTestSupport.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyMovementBase.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/WeaponAOEBubble.h"
#include "game/weapons/WeaponAOENitrogenBomb.h"
#include "game/weapons/WeaponAOEOceanFairyFixed.h"
#include "game/weapons/WeaponAOERevive.h"
#include "game/weapons/WeaponAOESprinkler.h"
#include "game/weapons/WeaponAOETsunami.h"
#include "game/weapons/WeaponAOEWaterHose.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventSpy.h"

namespace {

using engine::vec3;
using game::EnemyBase;
using weapontest::AreaFixture;
using weapontest::HitCounter;

// Each kind wired to the fixture's tables and bonuses, as its owner's template would be.
struct Wiring {
    // The pairs most kinds name alike.
    template <class Kind>
    static void DamagePair(AreaFixture& f, Kind& a) {
        // The fixture's upgrades are handed over as pointers, not as numbers, so a bonus raised
        // after the area was placed still counts. With 1.2 from the run and 1.1 bought, the
        // percentages add up: 1.2 + 1.1 - 1 = 1.3.
        a.m_DamageBonus = f.damage;
        a.m_DamageUpgradePermanent = f.damagePermanent;
    }
    template <class Kind>
    static void RangePair(AreaFixture& f, Kind& a) {
        a.m_RangeUpgrade = f.range;
        a.m_RangeUpgradePermanent = f.rangePermanent;
    }
    template <class Kind>
    static void AttackSpeedPair(AreaFixture& f, Kind& a) {
        // For the kinds whose hit interval shrinks with attack speed. Factors of 1.5 and 1.5
        // combine to 2, so an interval of 1 s becomes 0.5 s.
        a.m_AttackSpeedUpgrade = f.attackSpeed;
        a.m_AttackSpeedBonusPermanent = f.attackSpeedPermanent;
    }

    static void Bubble(AreaFixture& f, game::WeaponAOEBubble& a) {
        a.m_WeaponUpgrade = f.bubble;
        DamagePair(f, a);
        RangePair(f, a);
    }
    // No weapon upgrade is set here, yet the kind still deals 10 per hit before bonuses, so its
    // base damage does not depend on this wiring.
    static void Revive(AreaFixture& f, game::WeaponAOERevive& a) { DamagePair(f, a); }
    static void Fairy(AreaFixture& f, game::WeaponAOEOceanFairyFixed& a) {
        a.m_WeaponUpgrade = f.fairy;
        DamagePair(f, a);
    }
    static void Frost(AreaFixture& f, game::WeaponAOENitrogenBomb& a) {
        a.m_WeaponUpgrade = f.frost;
        DamagePair(f, a);
        RangePair(f, a);
    }
    static void Sprinkler(AreaFixture& f, game::WeaponAOESprinkler& a) {
        a.m_WeaponUpgrade = f.sprinkler;
        DamagePair(f, a);
        AttackSpeedPair(f, a);
        RangePair(f, a);
    }
    static void Tsunami(AreaFixture& f, game::WeaponAOETsunami& a) {
        // DamagePair does not fit, because the fields have other names here. The pair also
        // combines differently: the two factors are multiplied, 1.2 x 1.1 = 1.32, where the other
        // kinds get 1.3.
        a.m_Upgrade = f.tsunami;
        a.m_DamageBonus = f.damage;
        a.m_DamageBonusPermanent = f.damagePermanent;
    }
    static void Hose(AreaFixture& f, game::WeaponAOEWaterHose& a) {
        a.m_WeaponUpgrade = f.hose;
        // Sets the damage pair by hand, since the run bonus sits in m_DamageUpgrade and not in the
        // m_DamageBonus that DamagePair writes.
        a.m_DamageUpgrade = f.damage;
        a.m_DamageUpgradePermanent = f.damagePermanent;
        AttackSpeedPair(f, a);
    }
};

// What one kind does per application and how its schedule runs, with the bonuses raised.
struct KindCase {
    std::string name;
    std::function<game::WeaponAOE*(AreaFixture&)> place;  // one area at the origin
    float damage;    // per application: the level's damage x 1.3 (1.32 for the tidal wave)
    float duration;  // 0: without end
    float rate;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the object's raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Turns a wiring function into a factory for one placed area. Kind is deduced from the function's
// second parameter, so a table row needs no template argument. The template is registered first,
// because PlaceArea looks it up by the same name, "Area".
template <class Kind>
std::function<game::WeaponAOE*(AreaFixture&)> Placer(void (*wire)(AreaFixture&, Kind&)) {
    return [wire](AreaFixture& f) -> game::WeaponAOE* {
        f.RegisterArea<Kind>("Area", [&f, wire](Kind& area) { wire(f, area); });
        return f.PlaceArea<Kind>("Area");
    };
}

// The expected numbers hold with the bonuses raised. A burst with duration 0.3 and rate 0.31 is
// due to end just before its second application, and the wave's 999 puts a periodic hit out of
// reach of these tests. A rate of 0.5 is an interval of 1 s divided by an attack-speed factor of
// 2.
const std::vector<KindCase> c_Kinds = {
    {"Bubble", Placer(&Wiring::Bubble), 13.0f, 0.3f, 0.31f},
    {"Revive", Placer(&Wiring::Revive), 13.0f, 0.3f, 0.31f},
    {"Fairy", Placer(&Wiring::Fairy), 13.0f, 0.3f, 0.31f},
    {"Frost", Placer(&Wiring::Frost), 1.3f, 3.0f, 1.0f},
    // the level's interval 1 over the attack-speed factor 1.5 + 1.5 - 1
    {"Sprinkler", Placer(&Wiring::Sprinkler), 2.6f, 0.0f, 0.5f},
    // the run value times the bought one, not their combined factor
    {"Tsunami", Placer(&Wiring::Tsunami), 13.2f, 999.0f, 999.0f},
    {"Hose", Placer(&Wiring::Hose), 2.6f, 0.0f, 0.5f},
};

class AreaKind : public AreaFixture, public ::testing::WithParamInterface<KindCase> {};

// Reads the damage before and after the bonuses are raised on the same placed area, which shows
// that the value is worked out when asked for and not stored at placement.
TEST_P(AreaKind, ReadsItsDamageDurationAndRateWithTheBonuses) {
    const KindCase& c = GetParam();
    game::WeaponAOE* area = c.place(*this);
    ASSERT_NE(area, nullptr);
    // Divides the bonus out again to get the level's own damage: 13 / 1.3 = 10 for a burst, 13.2 /
    // 1.32 = 10 for the wave. The wave needs its own divisor because its factors are multiplied.
    const float levelDamage = c.damage / (c.name == "Tsunami" ? 1.32f : 1.3f);
    EXPECT_NEAR(area->Damage(), levelDamage, 1e-4f) << "without bonuses: the level's damage";
    RaiseBonuses();
    EXPECT_NEAR(area->Damage(), c.damage, 1e-4f) << "a level taken in mid-effect counts at once";
    EXPECT_FLOAT_EQ(area->EffectDuration(), c.duration);
    EXPECT_FLOAT_EQ(area->EffectRate(), c.rate);
}

// The hit on entering comes from the enemy's arrival and is not held back by the pause flag,
// unlike the periodic hits. The flag is set before the enemy is placed, so the one hit counted can
// only have come during the pause.
TEST_P(AreaKind, HitsAnEnemyThatWalksInAtOnceEvenWhileThePauseFlagIsSet) {
    const KindCase& c = GetParam();
    game::WeaponAOE* area = c.place(*this);
    ASSERT_NE(area, nullptr);
    Step();
    paused.SetValue(true);
    EnemyBase* enemy = Place("Target", vec3(0, 0, 0.5f));
    HitCounter counter(*enemy);
    Step();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_NEAR(enemy->Life(), enemy->MaxLife() - area->Damage(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AreaKind, ::testing::ValuesIn(c_Kinds), testsupport::CaseName());

// Adds a frost pool with a visible slow effect to the area fixture, for the tests that follow the
// effect from the enemy back to its pool.
class AreaTest : public AreaFixture {
protected:
    // "Frost": a frost pool whose slows put a looping "FrostFX" effect on the enemy.
    void RegisterFrostWithEffect() {
        // The effect's template has to exist before the area's wiring loads it by name. It loops,
        // so it does not play out on its own, and its removal has to come from the end of the slow
        // or the loss of the enemy.
        resources().RegisterTemplate("FrostFX", [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleSystem>().SetLooping(true);
            root.AddComponent<game::ParticlePoolObject>();
        });
        RegisterArea<game::WeaponAOENitrogenBomb>("Frost", [this](auto& a) {
            Wiring::Frost(*this, a);
            a.m_SlowFX = resources().Load<game::ParticlePoolObject>("FrostFX");
        });
    }
};

TEST_F(AreaTest, ABurstOverThreeEnemiesHitsEachOnceAndGoesBackIntoThePool) {
    RegisterArea<game::WeaponAOEBubble>("Burst", [this](auto& a) { Wiring::Bubble(*this, a); });
    std::vector<EnemyBase*> enemies = {Place("Target", vec3(1.5f, 0, 0)), Place("Target", vec3(-1.5f, 0, 0)),
                                       Place("Target", vec3(0, 0, 1.5f))};
    // Lets the enemies settle in the scene before the burst appears, so the hits come from an area
    // placed on top of them and not from enemies walking in.
    Step();
    auto* burst = PlaceArea<game::WeaponAOEBubble>("Burst");
    ASSERT_NE(burst, nullptr);
    // The event stands for a periodic application, not for hits on entering. That is why it stays
    // silent here although three enemies are hit and killed.
    testsupport::EventSpy applied(burst->OnEffectApplied);
    RunFor(1.0f);
    for (EnemyBase* enemy : enemies) EXPECT_TRUE(enemy->IsDead()) << "one hit of 10 on a life of 10";
    EXPECT_FALSE(burst->GetGameObject().ActiveSelf()) << "back in the pool after 0.3 s";
    EXPECT_FALSE(applied.Heard());
}

// Covers the narrow case in which one long frame makes the second application due together with
// the end of the burst. The application then still goes through, giving one hit on entering plus
// one periodic hit per enemy.
TEST_F(AreaTest, ABurstHitsASecondTimeOnlyWhenOneFrameCarriesItsCounterPastThreeTenthsToThirtyOne) {
    // damage 0.5: the enemies survive two hits
    bubble->m_Levels[1].m_Damage = 0.5f;
    RegisterArea<game::WeaponAOEBubble>("Burst", [this](auto& a) { Wiring::Bubble(*this, a); });
    EnemyBase* a = Place("Target", vec3(1.5f, 0, 0));
    EnemyBase* b = Place("Target", vec3(-1.5f, 0, 0));
    HitCounter hitsA(*a), hitsB(*b);
    Step();
    auto* burst = PlaceArea<game::WeaponAOEBubble>("Burst");
    testsupport::EventSpy applied(burst->OnEffectApplied);
    // 17 frames of 1/60 s bring the counter to 0.283 s, short of the end at 0.3 s. The next frame
    // adds 0.03 s and lands on 0.313 s, past both 0.3 and the 0.31 at which the burst applies
    // again. A stop between those two values would end the burst without a second hit.
    for (int i = 0; i < 17; ++i) engine.RunFrame(1.0f / 60);  // the counter at 0.283 s
    engine.RunFrame(0.03f);                                    // and now at 0.313 s
    EXPECT_EQ(hitsA.hits, 2);
    EXPECT_EQ(hitsB.hits, 2);
    EXPECT_EQ(applied.Count(), 1u);
    Frames(2);
    EXPECT_FALSE(burst->GetGameObject().ActiveSelf());
}

// Follows a pool through its whole life: a hit on entering, hits at about 1, 2 and 3 s, then a
// sinking phase without damage until the object is inactive. The total of 4 is checked again after
// the sinking for that reason.
TEST_F(AreaTest, AFrostPoolHitsOnEnteringAndAtEachSecondForItsThreeSecondsThenSinksAwayForASecond) {
    RegisterArea<game::WeaponAOENitrogenBomb>("Frost", [this](auto& a) { Wiring::Frost(*this, a); });
    EnemyBase* enemy = Place("Target", vec3(1, 0, 0));
    HitCounter counter(*enemy);
    Step();
    auto* pool = PlaceArea<game::WeaponAOENitrogenBomb>("Frost", vec3(0, 0.5f, 0));
    std::vector<float> hitTimes;
    engine::Subscription watch = enemy->OnTakeDamage.Connect([&](EnemyBase*) { hitTimes.push_back(engine::Time::Now()); });
    // Time is measured from the placement. The 5 s limit in the loop only keeps the test from
    // hanging should the pool never start to sink.
    const float start = engine::Time::Now();
    while (!pool->IsSinking() && engine::Time::Now() - start < 5) Frames(1);
    ASSERT_EQ(hitTimes.size(), 4u);
    // Starts at index 1 because the first entry is the hit on entering; entry i is then due i
    // seconds after the start. The tolerance is given in frames, as a hit can only fall on a
    // frame.
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(hitTimes[i] - start, static_cast<float>(i), 2.5f * enemytest::c_Frame);
    EXPECT_NEAR(engine::Time::Now() - start, 3.0f, 3.5f * enemytest::c_Frame) << "it ends the frame after the last hit";
    const float sinkStart = engine::Time::Now();
    const float height = pool->GetTransform().Position().y;
    float lowest = height;
    // The height is read before each frame, while the object is still active, so the position it
    // may get on its way into the pool does not count as the lowest point.
    while (pool->GetGameObject().ActiveSelf() && engine::Time::Now() - sinkStart < 3) {
        lowest = std::min(lowest, pool->GetTransform().Position().y);
        Frames(1);
    }
    EXPECT_NEAR(engine::Time::Now() - sinkStart, game::WeaponAOENitrogenBomb::c_SinkDuration, 2.5f * enemytest::c_Frame);
    EXPECT_EQ(counter.hits, 4);
    // it went down at its descend speed (1 per second) while it sank
    EXPECT_NEAR(lowest, height - 1.0f, 0.05f);
}

TEST_F(AreaTest, AFrostPoolSlowsAnEnemyOnceUntilTheSlowEndsAndThenAgain) {
    // The durations are chosen to part the events: the pool outlasts the test, and a slow of 1.5 s
    // ends between the ticks at 1 s and 2 s. Had the tick at 1 s renewed the slow, it would run
    // until 2.5 s and the enemy would still be slowed at the check after 1.6 s.
    frost->m_Levels[1].m_PoolDuration = 10;
    frost->m_SlowEffectDuration = 1.5f;
    RegisterFrostWithEffect();
    EnemyBase* walker = Place("Walker", vec3(1, 0, 0));
    auto* movement = walker->GetComponent<game::EnemyMovementBase>();
    HitCounter counter(*walker);
    Step();
    auto* pool = PlaceArea<game::WeaponAOENitrogenBomb>("Frost");
    Step();
    ASSERT_EQ(counter.hits, 1);
    EXPECT_TRUE(movement->IsSlowed());
    EXPECT_FLOAT_EQ(movement->CurrentMovementSpeed(), 1.0f) << "half the base speed of 2";
    ASSERT_EQ(pool->FrostCount(), 1u);
    auto frosts = walker->GetGameObject().GetComponentsInChildren<game::ParticlePoolObject>();
    ASSERT_EQ(frosts.size(), 1u) << "a frost effect rides on the enemy";
    // the tick at 1 s finds it slowed: damage, no second frost
    RunFor(1.1f);
    EXPECT_EQ(counter.hits, 2);
    EXPECT_EQ(walker->GetGameObject().GetComponentsInChildren<game::ParticlePoolObject>().size(), 1u);
    // the slow ends at 1.5 s and takes its frost with it; the tick at 2 s slows it again
    RunFor(0.5f);
    EXPECT_FALSE(movement->IsSlowed());
    EXPECT_TRUE(walker->GetGameObject().GetComponentsInChildren<game::ParticlePoolObject>().empty());
    RunFor(0.5f);
    EXPECT_EQ(counter.hits, 3);
    EXPECT_TRUE(movement->IsSlowed());
    EXPECT_EQ(walker->GetGameObject().GetComponentsInChildren<game::ParticlePoolObject>().size(), 1u);
}

// A slowed enemy that dies goes into the pool while its slow still runs: its frost effect goes
// back into its own pool, instead of riding on the enemy into its next life.
TEST_F(AreaTest, AFrostEffectLeavesWithTheEnemyItRodeOn) {
    // Three hits of 4, on entering and at 1 s and 2 s, add up to 12 and kill an enemy with a life
    // of 10, while two leave it with 2.
    frost->m_Levels[1].m_Damage = 4;
    RegisterFrostWithEffect();
    EnemyBase* walker = Place("Walker", vec3(1, 0, 0));
    Step();
    auto* pool = PlaceArea<game::WeaponAOENitrogenBomb>("Frost");
    Step();
    ASSERT_EQ(pool->FrostCount(), 1u);
    RunFor(2.1f);  // 4 + 4 + 4 of its 10
    ASSERT_TRUE(walker->IsDead());
    EXPECT_EQ(pool->FrostCount(), 0u);
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("FrostFX"), 1u);
    // No frame runs between this placement and the last check, so an effect found on the enemy
    // could only be left over from its previous life.
    EnemyBase* next = Place("Walker", vec3(1, 0, 5));
    ASSERT_EQ(next, walker) << "the same object, in its next life";
    EXPECT_TRUE(next->GetGameObject().GetComponentsInChildren<game::ParticlePoolObject>(true).empty());
}

// The damage of 1 takes the life from 10 to 9, but the pool records no frost, so damage does not
// depend on whether the enemy can be slowed.
TEST_F(AreaTest, AnEnemyThatCannotMoveTakesTheFrostDamageButNoSlow) {
    RegisterArea<game::WeaponAOENitrogenBomb>("Frost", [this](auto& a) { Wiring::Frost(*this, a); });
    EnemyBase* still = Place("Target", vec3(1, 0, 0));
    Step();
    auto* pool = PlaceArea<game::WeaponAOENitrogenBomb>("Frost");
    Step();
    EXPECT_FLOAT_EQ(still->Life(), 9.0f);
    EXPECT_EQ(pool->FrostCount(), 0u);
}

TEST_F(AreaTest, WhilePausedNoPeriodicHitComesAndTheDurationDoesNotRunOut) {
    RegisterArea<game::WeaponAOENitrogenBomb>("Frost", [this](auto& a) { Wiring::Frost(*this, a); });
    EnemyBase* enemy = Place("Target", vec3(1, 0, 0));
    HitCounter counter(*enemy);
    Step();
    auto* pool = PlaceArea<game::WeaponAOENitrogenBomb>("Frost");
    Step();
    ASSERT_EQ(counter.hits, 1);
    paused.SetValue(true);
    // 5 s is longer than the pool's 3 s duration. If time counted during the pause, further hits
    // would have come and the pool would be sinking by now.
    RunFor(5);
    EXPECT_EQ(counter.hits, 1);
    EXPECT_FALSE(pool->IsSinking());
    paused.SetValue(false);
    // The interval goes on from where the pause stopped it, so a little over 1 s is enough for
    // exactly one more hit.
    RunFor(1.05f);
    EXPECT_EQ(counter.hits, 2);
}

TEST_F(AreaTest, ASprinklerAreaHitsEveryHalfSecondWithBothAttackSpeedBonusesAndNeverEnds) {
    RaiseBonuses();
    // Each hit takes 0.1 x 1.3 = 0.13, so the eleven or so hits add up to about 1.4 life and the
    // count is not cut short by a large loss of life.
    sprinkler->m_Levels[1].m_Damage = 0.1f;
    RegisterArea<game::WeaponAOESprinkler>("Spray", [this](auto& a) { Wiring::Sprinkler(*this, a); });
    auto* spray = PlaceArea<game::WeaponAOESprinkler>("Spray");
    testsupport::EventSpy applied(spray->OnEffectApplied);
    RunFor(2.0f);
    EXPECT_FALSE(applied.Heard()) << "an empty area applies nothing";
    EnemyBase* enemy = Place("Corpse", vec3(0.5f, 0, 0));
    HitCounter counter(*enemy);
    RunFor(5.0f);
    // 5 s at one hit per 0.5 s gives 10, plus the one on entering. The slack of 1 covers where in
    // the interval the enemy arrives. The event count below is one lower, since entering does not
    // raise it.
    EXPECT_NEAR(counter.hits, 1 + 10, 1) << "on entering, then every 0.5 s";
    EXPECT_NEAR(static_cast<int>(applied.Count()), 10, 1);
    EXPECT_TRUE(spray->GetGameObject().ActiveSelf());
}

TEST_F(AreaTest, ATidalWaveHitsEachEnemyOnlyAsItSweepsOverIt) {
    RegisterArea<game::WeaponAOETsunami>("Wave", [this](auto& a) { Wiring::Tsunami(*this, a); });
    // Low enough for the enemy to survive. With a damage of 10 it would die from the first hit,
    // and a count of 1 would say nothing about a second one.
    tsunami->m_Levels[1].m_Damage = 1;
    EnemyBase* enemy = Place("Target", vec3(1, 0, 0));
    HitCounter counter(*enemy);
    Step();
    PlaceArea<game::WeaponAOETsunami>("Wave");
    RunFor(10.0f);
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(AreaTest, AFairyStrikeLeavesAHitEffectForEachEnemyItHits) {
    resources().RegisterTemplate("Sparkle", [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleSystem>().SetLooping(true);
        root.AddComponent<game::ParticlePoolObject>();
    });
    RegisterArea<game::WeaponAOEOceanFairyFixed>("Strike", [this](auto& a) {
        Wiring::Fairy(*this, a);
        a.m_DamageFX = resources().Load<game::ParticlePoolObject>("Sparkle");
    });
    Place("Target", vec3(0.8f, 0, 0));
    Place("Target", vec3(-0.8f, 0, 0));
    Step();
    PlaceArea<game::WeaponAOEOceanFairyFixed>("Strike", vec3(0, 0, 0.2f));
    Step();
    auto sparkles = scene().FindComponents<game::ParticlePoolObject>();
    ASSERT_EQ(sparkles.size(), 2u);
    // The effects appear at the strike's own position, not at the enemies' places 0.8 to either
    // side.
    for (auto* sparkle : sparkles) EXPECT_EQ(sparkle->GetTransform().Position(), vec3(0, 0, 0.2f));
}

struct SizeCase {
    std::string name;
    std::function<game::WeaponAOE*(AreaFixture&)> place;
    vec3 before;  // the local scale with the bonuses at 1
    vec3 after;   // with range 1.25 and 1.2 (R = 1.45)
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// R is the combined range factor, 1.25 + 1.2 - 1 = 1.45, and 1 before the bonuses. That gives 2 x
// 1.45 = 2.9 for the bubble and 3 x 1.45 = 4.35 for the frost pool. The sprinkler adds instead of
// multiplying: 1.5 - 1 + 1.45 = 1.95, and 2 x 1.95 = 3.9.
const std::vector<SizeCase> c_Sizes = {
    // (1, 1, 1) x the explosion area 2 x R
    {"BubbleByItsExplosionArea", Placer(&Wiring::Bubble), vec3(2.0f), vec3(2.9f)},
    // (range x R, 0.3 x R, range x R) with range 3
    {"FrostPoolFlatAndWide", Placer(&Wiring::Frost), vec3(3.0f, 0.3f, 3.0f), vec3(4.35f, 0.435f, 4.35f)},
    {"SprinklerByItsLevelsRange",
     [](AreaFixture& f) -> game::WeaponAOE* {
         // Registers its own template instead of using Placer, because this case needs an authored
         // scale other than one, passed as the last argument.
         f.RegisterArea<game::WeaponAOESprinkler>("Spray", [&f](auto& a) { Wiring::Sprinkler(f, a); }, vec3(2, 1, 2));
         return f.PlaceArea<game::WeaponAOESprinkler>("Spray");
     },
     // the authored (2, 1, 2) x (the level's 1.5 - 1 + R)
     vec3(3.0f, 1.5f, 3.0f), vec3(3.9f, 1.95f, 3.9f)},
};

class AreaSize : public AreaFixture, public ::testing::WithParamInterface<SizeCase> {};

// One frame runs before the first check, but none between raising the bonuses and the second, so
// the resize has to follow from the upgrade itself and not from a later update.
TEST_P(AreaSize, GrowsWithTheRangeBonusesAsTheyAreTaken) {
    const SizeCase& c = GetParam();
    game::WeaponAOE* area = c.place(*this);
    ASSERT_NE(area, nullptr);
    Frames(1);
    auto near = [](vec3 a, vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(area->GetTransform().LocalScale(), c.before));
    RaiseBonuses();
    EXPECT_TRUE(near(area->GetTransform().LocalScale(), c.after));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AreaSize, ::testing::ValuesIn(c_Sizes), testsupport::CaseName());

// One hit that takes several listed enemies away at once (a death that puts another enemy
// away): the walk down the list never reads past its end, and the others are still hit.
TEST_F(AreaTest, AHitThatTakesSeveralEnemiesAwayDoesNotUpsetTheWalk) {
    // Two hits of 5 empty a life of 10: the one on entering and the one at 1 s. The first periodic
    // walk is therefore the moment at which enemies die and leave the list it is going through.
    sprinkler->m_Levels[1].m_Damage = 5;
    RegisterArea<game::WeaponAOESprinkler>("Spray", [this](auto& a) { Wiring::Sprinkler(*this, a); });
    auto* spray = PlaceArea<game::WeaponAOESprinkler>("Spray");
    EnemyBase* first = Place("Target", vec3(0.6f, 0, 0));
    EnemyBase* second = Place("Target", vec3(-0.6f, 0, 0));
    EnemyBase* third = Place("Target", vec3(0, 0, 0.6f));
    Step();
    // All three must be listed before the walk. It begins with the last, whose death shrinks the
    // list from three to one, so the next position down no longer exists.
    ASSERT_EQ(spray->GetWeaponTarget()->EnemiesInRange().size(), 3u);
    // the second hit on the last listed takes it and the one before it away
    engine::Subscription takesTwo = third->OnDead.Connect(
        [&](EnemyBase*) { game::ObjectPoolingSystem::Put(&second->GetGameObject()); });
    RunFor(1.05f);
    EXPECT_TRUE(third->IsDead());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(first->Life(), 0.0f) << "hit on entering and by the walk";
}

}  // namespace
