/*
 * Checks damage dealt by touch, pooled projectiles and the enemies that fire them, against a
 * player near the origin whose hits are collected in blows. The fixtures build on each other:
 * ContactDamageTest moves one damage trigger in and out of reach, ProjectileTest registers a
 * pooled shot carrying the same damage component, and ShooterTest adds enemies that launch that
 * shot. The components point at the fixture's shared pause value and damage bonus, so a test
 * changes them in one place. Times are chosen just before and just after each deadline, with a few
 * frames of slack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EnemyTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyEmber.h"
#include "game/enemies/EnemyFirePillar.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemySparky.h"
#include "tests/support/EventSpy.h"

namespace {

using enemytest::c_Frame;
using engine::vec3;
using game::EnemyDamage;
using game::EnemyProjectile;

class ContactDamageTest : public enemytest::EnemySceneFixture {
protected:
    ContactDamageTest() {
        BuildBindings(false, true);
        scene().BeginBuild();
        auto& object = scene().CreateObject("Brute");
        auto& body = object.AddComponent<engine::Rigidbody>();
        // Kinematic, so the object stays where Touch and Away put it instead of being moved by
        // forces.
        body.SetKinematic(true);
        auto& trigger = object.AddComponent<engine::SphereCollider>(0.5f);
        trigger.SetTrigger(true);
        damage = &object.AddComponent<EnemyDamage>();
        damage->m_Damage = 10;
        damage->m_DamageInterval = 1;
        damage->m_GamePaused = &paused;
        damage->m_DamageBonus = &damageBonus;
        // Placed out of reach before the first frame; left at the origin it would touch the player
        // at once and spend the first hit.
        Away();
        scene().EndBuild();
        Frames(1);
    }
    // Half a unit from the origin, the 0.5 radius sphere overlaps the player; 20 units away is far
    // beyond reach.
    void Touch() { damage->GetTransform().SetPosition(vec3(0.5f, 0, 0)); }
    void Away() { damage->GetTransform().SetPosition(vec3(20, 0, 0)); }

    EnemyDamage* damage = nullptr;
};

TEST_F(ContactDamageTest, AFirstTouchAfterALongWhileHurtsAtOnceThenOncePerInterval) {
    // Lets the clock run well past the one-second interval, so the first touch finds a hit already
    // due.
    RunFor(5);
    testsupport::EventSpy applied(damage->OnAppliedDamage);
    Touch();
    Frames(2);
    EXPECT_TRUE(damage->IsDoingDamage());
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_FLOAT_EQ(blows[0], 10);
    EXPECT_EQ(applied.Count(), 1u);
    // With the first hit near 0, this reads just under 1 s, the next step just over it, and the
    // last just over 2 s: one, two, then three blows.
    RunFor(0.95f);
    EXPECT_EQ(blows.size(), 1u);
    RunFor(0.1f);
    EXPECT_EQ(blows.size(), 2u);
    RunFor(1);
    EXPECT_EQ(blows.size(), 3u);
    EXPECT_EQ(applied.Count(), 3u);
}

TEST_F(ContactDamageTest, AfterAShortSeparationTheNextHitComesOneIntervalAfterThePrevious) {
    RunFor(5);
    Touch();
    Frames(2);
    ASSERT_EQ(blows.size(), 1u);
    const float firstHit = engine::Time::Now();
    Away();
    RunFor(0.4f);
    EXPECT_FALSE(damage->IsDoingDamage());
    // Back in touch about 0.4 s after the hit. The clock was not reset by the separation, so the
    // next hit is due at 1 s, not at 0.4 s or 1.4 s. The loop's limit of 3 s keeps a missing hit
    // from hanging the test.
    Touch();
    while (blows.size() == 1 && engine::Time::Now() < firstHit + 3) Frames(1);
    EXPECT_NEAR(engine::Time::Now() - firstHit, 1.0f, 2 * c_Frame);
}

TEST_F(ContactDamageTest, ThePauseHoldsTheIntervalClock) {
    RunFor(5);
    Touch();
    Frames(2);
    ASSERT_EQ(blows.size(), 1u);
    paused.SetValue(true);
    const float accumulated = damage->LastTimeDidDamage();
    // Three intervals long: if paused time counted, the clock would move on and more blows would
    // land.
    RunFor(3);
    EXPECT_FLOAT_EQ(damage->LastTimeDidDamage(), accumulated);
    EXPECT_EQ(blows.size(), 1u);
    paused.SetValue(false);
    RunFor(1.05f);
    EXPECT_EQ(blows.size(), 2u);
}

TEST_F(ContactDamageTest, TheWaveBonusMultipliesTheDamage) {
    damageBonus.SetValue(1.5f);
    // Longer than the interval, so the touch hurts at once. The bonus of 1.5 then turns 10 damage
    // into 15.
    RunFor(1.5f);
    Touch();
    Frames(2);
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_FLOAT_EQ(blows[0], 15);
}

TEST_F(ContactDamageTest, ContactsOfOtherObjectsAndThePlayersChildrenAreIgnored) {
    // One collider hangs under the player and one is unrelated. The damage is placed half a unit
    // from each in turn and stays 1.5 s, longer than an interval, so an accepted contact would
    // have produced a blow.
    auto& hose = scene().CreateObject("Hose", &player->GetTransform());
    hose.AddComponent<engine::SphereCollider>(0.5f);
    hose.GetTransform().SetLocalPosition(vec3(0, 0, 5));
    auto& rock = scene().CreateObject("Rock");
    rock.AddComponent<engine::SphereCollider>(0.5f);
    rock.GetTransform().SetPosition(vec3(-5, 0, 0));
    RunFor(2);
    for (vec3 at : {vec3(0, 0, 5.5f), vec3(-5.5f, 0, 0)}) {
        damage->GetTransform().SetPosition(at);
        RunFor(1.5f);
        EXPECT_FALSE(damage->IsDoingDamage());
    }
    EXPECT_TRUE(blows.empty());
}

// Dispose is called directly while in contact. It must clear the contact but leave the clock
// alone, so going back to the pool neither grants nor loses waiting time.
TEST_F(ContactDamageTest, PutBackEndsTheContactAndKeepsTheClock) {
    RunFor(5);
    Touch();
    Frames(2);
    RunFor(0.5f);
    const float accumulated = damage->LastTimeDidDamage();
    damage->Dispose();
    EXPECT_FALSE(damage->IsDoingDamage());
    EXPECT_FLOAT_EQ(damage->LastTimeDidDamage(), accumulated);
}

TEST_F(ContactDamageTest, OutOfTouchPastTheIntervalItRestsAndATouchWakesItToHurtAtOnce) {
    RunFor(0.5f);
    EXPECT_FALSE(damage->IsResting()) << "still short of the interval";
    RunFor(1);
    EXPECT_TRUE(damage->IsResting());
    // the clock still reads the time since the last hit, paused time and time in the pool aside
    EXPECT_NEAR(damage->LastTimeDidDamage(), 1.5f, 2 * c_Frame);
    // One paused second and one inactive second add nothing; only the last active second counts,
    // taking the clock from 1.5 to 2.5.
    paused.SetValue(true);
    RunFor(1);
    paused.SetValue(false);
    damage->GetGameObject().SetActive(false);
    RunFor(1);
    damage->GetGameObject().SetActive(true);
    RunFor(1);
    EXPECT_NEAR(damage->LastTimeDidDamage(), 2.5f, 2 * c_Frame);
    Touch();
    Frames(2);
    EXPECT_FALSE(damage->IsResting());
    ASSERT_EQ(blows.size(), 1u) << "the first touch after the rest hurts at once";
    RunFor(1.05f);
    EXPECT_EQ(blows.size(), 2u) << "and the next one interval later";
    Away();
    // The second hit restarted the clock shortly before Away, so 1.1 s out of touch carries it
    // past the interval again.
    RunFor(1.1f);
    EXPECT_TRUE(damage->IsResting()) << "out of touch again, past the interval";
    EXPECT_EQ(blows.size(), 2u);
}

// A scene whose bindings lack the player: the contact damage says so instead of staying harmless.
class ContactDamageWithoutPlayerTest : public enemytest::EnemySceneFixture {};

// BuildBindings is never called here, so there is no player to find. The exact count also requires
// that the message is not repeated on the second frame.
TEST_F(ContactDamageWithoutPlayerTest, SaysItHasNoPlayerToHurt) {
    // Created before the component so that anything logged while it starts up is caught.
    engine::LogCapture capture;
    auto& object = scene().CreateObject("Lonely");
    auto& damage = object.AddComponent<EnemyDamage>();
    damage.m_GamePaused = &paused;
    damage.m_DamageBonus = &damageBonus;
    Frames(2);
    EXPECT_EQ(capture.Count("[EnemyDamage] Lonely has no Player"), 1u);
    EXPECT_EQ(damage.GetPlayerLife(), nullptr);
}

class ProjectileTest : public enemytest::EnemySceneFixture {
protected:
    ProjectileTest() {
        BuildBindings(false, true);
        resources().RegisterTemplate("Ember Shot", [this](engine::GameObject& root) {
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            root.AddComponent<engine::SphereCollider>(0.2f).SetTrigger(true);
            auto& hit = root.AddComponent<EnemyDamage>();
            hit.m_Damage = 7;
            // No waiting time, so a shot hurts on its first contact however recently it was fired.
            hit.m_DamageInterval = 0;
            hit.m_GamePaused = &paused;
            hit.m_DamageBonus = &damageBonus;
            root.AddComponent<EnemyProjectile>().m_GamePaused = &paused;
        });
        templ = resources().Load<EnemyProjectile>("Ember Shot");
        Frames(1);
    }
    // Position and rotation are both set because a pooled shot may still hold those of its last
    // flight. It flies along its own forward axis, so the rotation decides the direction.
    EnemyProjectile* Fire(vec3 from, vec3 direction) {
        engine::GameObject* object = templ->GetFromPool();
        object->GetTransform().SetPositionAndRotation(from, engine::math::LookRotation(direction));
        return object->GetComponent<EnemyProjectile>();
    }

    EnemyProjectile* templ = nullptr;
};

TEST_F(ProjectileTest, AHitDealsDamageOnceLogsAndGoesBackToThePool) {
    engine::LogCapture capture;
    EnemyProjectile* shot = Fire(vec3(0, 0, -3), vec3(0, 0, 1));
    // At 5 units per second the 3 units to the player take about 0.6 s, which leaves time for the
    // return to the pool.
    RunFor(1.5f);
    EXPECT_EQ(blows, (std::vector<float>{7}));
    EXPECT_FALSE(shot->GetGameObject().ActiveSelf());
    EXPECT_TRUE(capture.Contains("Enemy Projectile Ember Shot did damage and now is returning to pool"));
    // Going back to the pool refills the timer, so the next use starts with a full lifetime.
    EXPECT_FLOAT_EQ(shot->LifeTimer(), shot->m_MaxActiveTime);
    // A further 2 s would reveal a second hit from the same shot.
    RunFor(2);
    EXPECT_EQ(blows.size(), 1u);
}

TEST_F(ProjectileTest, FliesStraightAheadAndExpiresAfterItsLifetime) {
    EnemyProjectile* shot = Fire(vec3(10, 0, 0), vec3(1, 0, 0));
    RunFor(1);
    EXPECT_NEAR(shot->GetTransform().Position().x, 15, 0.15f);
    // 4.9 s in flight, just short of the 5 s lifetime; the next step passes it, and the timer
    // reads 5 again because the return refilled it.
    RunFor(3.9f);
    EXPECT_TRUE(shot->GetGameObject().ActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(shot->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(shot->LifeTimer(), 5);
    EXPECT_TRUE(blows.empty());
}

TEST_F(ProjectileTest, WhilePausedAShotStandsStillButItsLifetimeRunsOn) {
    EnemyProjectile* shot = Fire(vec3(10, 0, 0), vec3(1, 0, 0));
    Frames(3);
    paused.SetValue(true);
    // Two frames for the pause to take hold before the resting position is noted. The three frames
    // before the pause and these two make up the five in the expected timer.
    Frames(2);
    const vec3 at = shot->GetTransform().Position();
    RunFor(2);
    EXPECT_EQ(shot->GetTransform().Position(), at);
    EXPECT_NEAR(shot->LifeTimer(), 5 - 2 - 5 * c_Frame, 0.05f);
}

// Shooters: a shot every m_FireRate seconds of unpaused time, from the spawn point.
class ShooterTest : public ProjectileTest {
protected:
    // T must be an enemy that WireEnemy accepts and have the fire rate, projectile and spawn point
    // fields. The muzzle sits one unit above the shooter, so shots start at a height of 1 for a
    // shooter on the floor.
    template <class T>
    T* MakeShooter(vec3 position) {
        scene().BeginBuild();
        auto& object = scene().CreateObject("Shooter");
        object.GetTransform().SetPosition(position);
        auto& muzzle = scene().CreateObject("Muzzle", &object.GetTransform());
        muzzle.GetTransform().SetLocalPosition(vec3(0, 1, 0));
        T& shooter = object.AddComponent<T>();
        WireEnemy(shooter, 10);
        shooter.m_FireRate = 2;
        shooter.m_Projectile = templ;
        shooter.m_ProjectileSpawnPoint = &muzzle.GetTransform();
        scene().EndBuild();
        return &shooter;
    }
    // Finds active shots only; those waiting in the pool need the extra true argument used further
    // down.
    std::vector<EnemyProjectile*> Shots() { return scene().FindComponents<EnemyProjectile>(); }
};

TEST_F(ShooterTest, TheFirstShotComesOneFireRateAfterSpawnAndThePauseHoldsTheTimer) {
    auto* shooter = MakeShooter<game::EnemyFirePillar>(vec3(30, 0, 0));
    RunFor(1.9f);
    EXPECT_TRUE(Shots().empty());
    RunFor(0.2f);
    ASSERT_EQ(Shots().size(), 1u);
    // released at the muzzle, then a few steps of flight
    EXPECT_NEAR(glm::length(Shots()[0]->GetTransform().Position() - vec3(30, 1, 0)), 0, 0.6f);
    paused.SetValue(true);
    RunFor(1.5f);
    EXPECT_EQ(Shots().size(), 1u);
    paused.SetValue(false);
    // Both shots are still in the air: the first has used about 0.1 + 1.5 + 2 = 3.6 s of its 5, as
    // its lifetime runs on during the pause.
    RunFor(2);
    EXPECT_EQ(Shots().size(), 2u);
    shooter->ReturnToPool();
    // Put back, the shooter gets a full timer, so its next life again waits one fire rate before
    // shooting.
    EXPECT_FLOAT_EQ(shooter->m_FireTimer, 2);
}

TEST_F(ShooterTest, TheFirstShotMakesRoomForTheShotsInFlightSoLaterShotsMakeNothing) {
    MakeShooter<game::EnemySparky>(vec3(30, 0, 0));  // a shot every 2 s, each living 5 s
    RunFor(2.1f);
    ASSERT_EQ(Shots().size(), 1u);
    // three made together: the one in the air and two waiting
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("Ember Shot"), 2u);
    const size_t made = scene().FindComponents<EnemyProjectile>(true).size();
    // Ten more shots at one every 2 s. No more than three are in flight together, aged about 0, 2
    // and 4 s, so the three made at first are reused.
    RunFor(20);
    EXPECT_EQ(scene().FindComponents<EnemyProjectile>(true).size(), made) << "the pool never missed";
}

TEST_F(ShooterTest, WithoutAFireRateNothingIsFired) {
    auto* shooter = MakeShooter<game::EnemySparky>(vec3(30, 0, 0));
    shooter->m_FireRate = 0;
    // A timer at zero would normally mean a shot is due; the zero rate has to block it.
    shooter->m_FireTimer = 0;
    RunFor(5);
    EXPECT_TRUE(Shots().empty());
}

// From (6, h, 8) the level direction to the player is (-6, 0, -8) over 10, so (-0.6, 0, -0.8) for
// each height. The height difference must not tilt the shot.
TEST_F(ShooterTest, AnEmberShootsLevelAtThePlayerFromAboveOrBelow) {
    for (float height : {0.0f, 0.9f, -0.6f}) {
        auto* ember = MakeShooter<game::EnemyEmber>(vec3(6, height, 8));
        ember->m_FireRate = 0.5f;
        // The timer is set along with the rate, as it could otherwise still hold the 2 s the
        // shooter was built with.
        ember->m_FireTimer = 0.5f;
        RunFor(0.55f);
        auto shots = Shots();
        ASSERT_EQ(shots.size(), 1u) << height;
        const vec3 forward = shots[0]->GetTransform().Forward();
        EXPECT_NEAR(forward.y, 0, 1e-5f) << height;
        EXPECT_NEAR(forward.x, -0.6f, 1e-3f);
        EXPECT_NEAR(forward.z, -0.8f, 1e-3f);
        // Shots and shooter are cleared away so the next height again counts exactly one shot.
        for (auto* shot : shots) shot->ReturnToPool();
        scene().Destroy(&ember->GetGameObject());
        Frames(1);
    }
}

TEST_F(ShooterTest, PillarsAndSparksShootInWholeDegreeHeadings) {
    auto* pillar = MakeShooter<game::EnemyFirePillar>(vec3(30, 0, 0));
    auto* sparky = MakeShooter<game::EnemySparky>(vec3(-30, 0, 0));
    pillar->m_FireRate = sparky->m_FireRate = 0.1f;
    pillar->m_FireTimer = sparky->m_FireTimer = 0.1f;
    // About ten shots from each of the two, roughly 20 in all and still active; the lower bound of
    // 16 allows for frame rounding.
    RunFor(1.05f);
    auto shots = Shots();
    EXPECT_GE(shots.size(), 16u);
    std::set<int> headings;
    for (EnemyProjectile* shot : shots) {
        const vec3 forward = shot->GetTransform().Forward();
        EXPECT_NEAR(forward.y, 0, 1e-5f);
        const float yaw = engine::math::Yaw(forward);
        const float whole = std::round(yaw);
        EXPECT_NEAR(yaw, whole, 0.01f);
        headings.insert(static_cast<int>(whole));
    }
    // More than four distinct headings rules out a fixed direction or just the four compass ones.
    EXPECT_GT(headings.size(), 4u);
}

}  // namespace

namespace {

class ProjectileLifetimeTest : public ProjectileTest {};

// The damage component goes first and the shot's object after it, so the shot is torn down holding
// a reference to something already destroyed. GetDamage must read null by then.
TEST_F(ProjectileLifetimeTest, OutlivingItsDamageIsSafe) {
    EnemyProjectile* shot = Fire(vec3(10, 0, 0), vec3(1, 0, 0));
    Frames(1);
    engine::GameObject& object = shot->GetGameObject();
    scene().DestroyComponent(shot->GetDamage());
    Frames(1);
    EXPECT_EQ(shot->GetDamage(), nullptr);
    scene().Destroy(&object);
    Frames(1);  // the shot lets go of a damage that is already gone
    SUCCEED();
}

}  // namespace
