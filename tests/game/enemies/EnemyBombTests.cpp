/*
 * Tests an enemy that carries a bomb: when it is near the player its fuse is lit, and it is then
 * either killed in time or explodes. Place() brings a carrier in through the spawner and counts
 * its OnDead and OnExplode events, while damage to the player is collected in blows. The tests
 * move the carrier, hit it or pause the game, and let time pass in frames. The two ends exclude
 * each other: a killed carrier pays rewards and does not explode, and an exploding one pays
 * nothing and raises no OnDead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/enemies/EnemyBomb.h"
#include "game/enemies/EnemyBombElemental.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/utils/ParticlePoolObject.h"
#include "tests/support/CaseName.h"

namespace {

using enemytest::c_Frame;
using engine::vec3;
using game::EnemyBomb;
using game::EnemyBombElemental;

// The spawner, a player whose life records each blow, and "Carrier": a bomb carrier of life 10
// that lights a 3 s fuse within 3 of the player; its blast hurts 18 within 1.5.
class BombFixture : public enemytest::EnemySceneFixture {
protected:
    BombFixture() {
        BuildBindings(true, true);
        coin = RegisterCoin();
        resources().RegisterTemplate("Blast", [this](engine::GameObject& root) {
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            root.AddComponent<engine::SphereCollider>(1.5f).SetTrigger(true);
            auto& hit = root.AddComponent<game::EnemyDamage>();
            hit.m_Damage = 18;
            hit.m_DamageInterval = 0;
            hit.m_GamePaused = &paused;
            hit.m_DamageBonus = &damageBonus;
            auto& blast = root.AddComponent<game::EnemyProjectile>();
            blast.m_GamePaused = &paused;
            blast.m_TravelSpeed = 0;
            blast.m_MaxActiveTime = 0.25f;
        });
        resources().RegisterTemplate("BlastEffect", [](engine::GameObject& root) {
            auto& burst = root.AddComponent<engine::ParticleSystem>();
            burst.SetLooping(false);
            burst.SetDuration(0.5f);
            root.AddComponent<game::ParticlePoolObject>();
        });
        // The builder loads Blast and BlastEffect, so both must be registered before it runs.
        resources().RegisterTemplate("Carrier", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f);
            AddRewards(root, coin);
            auto& carrier = root.AddComponent<EnemyBombElemental>();
            WireEnemy(carrier, 10);
            carrier.m_ExperienceOnDeath = 3;
            carrier.m_CoinOnDeath = 2;
            carrier.m_DistanceToActivate = 3;
            auto& bomb = root.AddComponent<EnemyBomb>();
            bomb.m_Countdown = 3;
            bomb.m_GamePaused = &paused;
            bomb.m_ExplosionToSpawn = resources().Load<game::EnemyProjectile>("Blast");
            bomb.m_ExplosionParticle = resources().Load<game::ParticlePoolObject>("BlastEffect");
            // The label is a child of the carrier's root, so it belongs to the template's
            // hierarchy and goes wherever the carrier goes.
            engine::GameObject& label = scene().CreateObject("Countdown", &root.GetTransform());
            bomb.m_CountdownText = &label.AddComponent<engine::TextLabel3D>();
        });
        Frames(1);
    }

    // Spawning through the spawner puts the carrier into the list that InSpawnerList() searches.
    // Each call connects the counters again, even for a carrier the pool hands out a second time,
    // so read them before placing it again. Returns null if the spawner gives nothing or another
    // type.
    EnemyBombElemental* Place(vec3 position) {
        auto* placed = spawner->SpawnEnemy(resources().Load<game::EnemyBase>("Carrier"), position, true);
        auto* carrier = dynamic_cast<EnemyBombElemental*>(placed);
        if (carrier) {
            watching.push_back(carrier->OnDead.Connect([this](game::EnemyBase*) { ++deaths; }));
            watching.push_back(carrier->Bomb()->OnExplode.Connect([this, carrier] {
                ++explosions;
                // The text is copied during the event, because the label is hidden once the
                // carrier has gone into the pool.
                numberAtExplosion = carrier->Bomb()->m_CountdownText->Text();
            }));
        }
        return carrier;
    }
    static bool LabelShown(EnemyBombElemental* carrier) {
        return carrier->Bomb()->m_CountdownText->GetGameObject().ActiveSelf();
    }
    bool InSpawnerList(EnemyBombElemental* carrier) const {
        for (const auto& ref : spawner->EnemiesInGame())
            if (ref.Get() == carrier) return true;
        return false;
    }

    game::CollectableCoin* coin = nullptr;
    std::vector<engine::Subscription> watching;
    int deaths = 0;
    int explosions = 0;
    // Counted only by the fate test, which connects OnDisabled itself.
    int disabled = 0;
    std::string numberAtExplosion;
};

TEST_F(BombFixture, TheFuseShowsThreeTwoOneAndZeroInTheFrameItGoesOff) {
    EnemyBombElemental* carrier = Place(vec3(20, 0, 0));
    Frames(2);
    EXPECT_FALSE(LabelShown(carrier)) << "no number before the fuse is lit";
    EXPECT_FALSE(carrier->Bomb()->IsCountingDown());
    // Moves the carrier from 20 to 1, well inside the activation distance of 3.
    carrier->GetTransform().SetPosition(vec3(1, 0, 0));
    std::vector<int> shown;
    // The limit of 300 frames ends the loop if the fuse is never lit or never runs out; the fuse
    // itself takes 3 s.
    for (int frame = 0; frame < 5 * 60 && explosions == 0; ++frame) {
        Frames(1);
        const int number = carrier->Bomb()->ShownNumber();
        // A negative number means that none is shown, and repeats are skipped, so the list holds
        // just the changes. The final 0 does not get in: it appears in the frame of the explosion
        // and is seen by the OnExplode handler alone.
        if (number >= 0 && (shown.empty() || shown.back() != number)) shown.push_back(number);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(numberAtExplosion, "0");
    EXPECT_EQ(explosions, 1);
}

// What becomes of a carrier: put out before or during its countdown, or left to explode.
struct FateCase {
    std::string name;
    float placedAt;         // distance from the player along x
    float putOutAfter;      // seconds after placement; < 0: never
    bool explodes;
};

class CarrierFateTest : public BombFixture, public ::testing::WithParamInterface<FateCase> {};

TEST_P(CarrierFateTest, PutOutItPaysItsRewardsLeftAloneItExplodesWithoutADeath) {
    const FateCase& c = GetParam();
    EnemyBombElemental* carrier = Place(vec3(c.placedAt, 0, 0));
    engine::Subscription left = carrier->OnDisabled.Connect([this](game::EnemyBase*) { ++disabled; });
    if (c.putOutAfter >= 0.0f) {
        RunFor(c.putOutAfter);
        // Far above the carrier's life of 10, so a single hit puts it out.
        carrier->TakeDamage(100);
    }
    // Longer than the 3 s fuse, so a carrier left alone has exploded by now, and one put out has
    // had time to show that its bomb stays silent.
    RunFor(4.0f);
    EXPECT_FALSE(carrier->GetGameObject().ActiveSelf()) << "gone into the pool either way";
    EXPECT_FALSE(InSpawnerList(carrier));
    EXPECT_EQ(disabled, 1) << "the weapons' lists let go of it";
    EXPECT_EQ(explosions, c.explodes ? 1 : 0);
    EXPECT_EQ(deaths, c.explodes ? 0 : 1);
    EXPECT_FLOAT_EQ(experience.Value(), c.explodes ? 0.0f : 3.0f) << "rewards only for a carrier put out";
    EXPECT_EQ(CoinsOnTheFloor().size(), c.explodes ? 0u : 2u);
    // The limit of 2 separates the two exploding cases of the table: from 1.5 the blast reaches
    // the player, from 2.8 it does not. A blast that reaches gives exactly one blow of 18.
    const bool blastReaches = c.explodes && c.placedAt < 2.0f;
    EXPECT_EQ(blows, blastReaches ? std::vector<float>{18} : std::vector<float>{});
    EXPECT_FALSE(LabelShown(carrier)) << "the number goes with the carrier";
    EXPECT_FALSE(carrier->Bomb()->IsCountingDown());
}

const FateCase c_Fates[] = {
    {"PutOutBeforeItsFuseIsLit", 10.0f, 0.5f, false},
    {"PutOutDuringTheCountdown", 1.5f, 1.5f, false},
    {"ExplodesBesideThePlayer", 1.5f, -1.0f, true},
    {"ExplodesOutOfReachOfThePlayer", 2.8f, -1.0f, true},
};
INSTANTIATE_TEST_SUITE_P(Carriers, CarrierFateTest, ::testing::ValuesIn(c_Fates), testsupport::CaseName());

TEST_F(BombFixture, APauseHoldsTheCountdownAndItsNumber) {
    EnemyBombElemental* carrier = Place(vec3(1, 0, 0));
    RunFor(1.2f);
    ASSERT_TRUE(carrier->Bomb()->IsCountingDown());
    // About 1.8 s are left, and the number shown is the time left rounded up, hence the 2 expected
    // below.
    const float left = carrier->Bomb()->CountdownTimer();
    paused.SetValue(true);
    RunFor(5.0f);
    EXPECT_FLOAT_EQ(carrier->Bomb()->CountdownTimer(), left);
    EXPECT_EQ(carrier->Bomb()->ShownNumber(), 2);
    EXPECT_EQ(explosions, 0);
    paused.SetValue(false);
    // Runs for the time that was left plus a small margin, so the bomb goes off only if the
    // countdown resumes where it stopped.
    RunFor(left + 0.1f);
    EXPECT_EQ(explosions, 1);
}

TEST_F(BombFixture, ACarrierBackFromThePoolIsUnlitAndLightsAgainNearThePlayer) {
    EnemyBombElemental* carrier = Place(vec3(1, 0, 0));
    RunFor(3.2f);
    ASSERT_EQ(explosions, 1);
    // The pool returns the same carrier, placed at 8 and so outside the distance of 3. A countdown
    // or number left over from its first use would show here.
    EnemyBombElemental* again = Place(vec3(8, 0, 0));
    ASSERT_EQ(again, carrier);
    Frames(1);
    EXPECT_FALSE(LabelShown(again));
    EXPECT_FALSE(again->Bomb()->IsCountingDown());
    EXPECT_TRUE(again->IsChecking());
    again->GetTransform().SetPosition(vec3(2, 0, 0));
    // Leaves time for the distance check to notice the player, while more than 2 s of the fuse
    // remain, so the number is still 3.
    RunFor(0.55f);
    EXPECT_TRUE(again->Bomb()->IsCountingDown());
    EXPECT_TRUE(LabelShown(again));
    EXPECT_EQ(again->Bomb()->ShownNumber(), 3);
}

TEST_F(BombFixture, APlayerJustOutsideTheDistanceNeverLightsTheFuse) {
    // Just 0.05 beyond the activation distance. After 6 s, twice the length of the fuse, the
    // carrier must still be checking.
    EnemyBombElemental* carrier = Place(vec3(3.05f, 0, 0));
    RunFor(6.0f);
    EXPECT_FALSE(carrier->Bomb()->IsCountingDown());
    EXPECT_EQ(explosions, 0);
    EXPECT_TRUE(carrier->IsChecking());
}

}  // namespace
