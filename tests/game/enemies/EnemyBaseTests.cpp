/*
 * Tests what enemies have in common: life at spawn, damage, death and its rewards, floating damage
 * numbers, the hit flash and the reporting of incomplete templates. The tests take enemies from
 * the pool of a template, let frames pass, then hurt them with TakeDamage() or set their life
 * directly with WriteLife(). The two ways differ, since a death through WriteLife() pays neither
 * experience nor coins. Results are read from the enemy's events, the shared experience variable,
 * the coins and numbers in the scene, and the captured log.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "engine/core/Log.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/enemies/EnemyBase.h"

namespace {

using enemytest::c_Frame;
using enemytest::EnemyEventLog;
using enemytest::TestEnemy;
using engine::vec3;
using game::EnemyBase;

class EnemyBaseTest : public enemytest::EnemySceneFixture {
protected:
    // The number and coin must be filled in before the template is loaded, because the builder
    // reads them through this. A life of 10, 5 experience and 2 coins are the base figures the
    // tests calculate with.
    EnemyBaseTest() {
        BuildBindings();
        number = RegisterFloatingText();
        coin = RegisterCoin();
        resources().RegisterTemplate("Firespire", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f);
            auto& renderer = root.AddComponent<engine::Renderer>(std::make_shared<engine::Material>("Fire"));
            AddRewards(root, coin);
            auto& enemy = root.AddComponent<TestEnemy>();
            WireEnemy(enemy, 10);
            enemy.m_FloatingText = number;
            enemy.m_ModelRenderer = &renderer;
            enemy.m_ExperienceOnDeath = 5;
            enemy.m_CoinOnDeath = 2;
        });
        templ = resources().Load<TestEnemy>("Firespire");
    }

    // The enemy is already active when its position is set, so whatever it does on waking happens
    // before the move. Returns null if the pool gives nothing.
    TestEnemy* Spawn(vec3 position = vec3(0)) {
        engine::GameObject* object = templ->GetFromPool();
        if (!object) return nullptr;
        object->GetTransform().SetPosition(position);
        return object->GetComponent<TestEnemy>();
    }
    static float Opacity(EnemyBase* enemy) { return enemy->EnemyMaterial()->GetFloat(EnemyBase::c_DamageOpacity); }

    game::FloatingText* number = nullptr;
    game::CollectableCoin* coin = nullptr;
    TestEnemy* templ = nullptr;
};

TEST_F(EnemyBaseTest, SpawnsWithItsLifeTimesTheBonusOfThatMoment) {
    // The base life of 10 is multiplied at the moment of spawning: 10 x 1.5 = 15 for the first
    // enemy and 10 x 2 = 20 for the second.
    hpBonus.SetValue(1.5f);
    TestEnemy* first = Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->MaxLife(), 15);
    EXPECT_FLOAT_EQ(first->Life(), 15);
    hpBonus.SetValue(2);
    EXPECT_FLOAT_EQ(first->MaxLife(), 15) << "a later bonus changes only later spawns";
    TestEnemy* second = Spawn();
    EXPECT_FLOAT_EQ(second->MaxLife(), 20);
}

TEST_F(EnemyBaseTest, GetFromPoolNamesTheInstanceAfterTheTemplateAndUsesTheCreatorOnAMiss) {
    int made = 0;
    // Runs when the pool has no idle copy to give, so made counts the misses. It stays at 1 after
    // the second request, because the dead enemy was waiting in the queue.
    auto warm = [&](engine::GameObject& original) {
        ++made;
        return engine.GetResources().Instantiate(original, scene());
    };
    engine::GameObject* object = templ->GetFromPool(warm);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "Firespire");
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(made, 1);
    TestEnemy* enemy = object->GetComponent<TestEnemy>();
    Frames(1);
    enemy->TakeDamage(100);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(templ->GetFromPool(warm), object) << "the dead enemy went back to its template's queue";
    EXPECT_EQ(made, 1);
}

TEST_F(EnemyBaseTest, AHitOnADeadEnemyChangesNothing) {
    TestEnemy* enemy = Spawn();
    Frames(1);
    // Kills the enemy before the log is attached, so the OnDead of this death is not recorded and
    // an empty log shows that the later hit raised nothing.
    enemy->WriteLife(0);
    EnemyEventLog log;
    log.Watch(*enemy);
    const size_t numbers = ActiveNumbers().size();
    enemy->TakeDamage(5);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FLOAT_EQ(enemy->Life(), 0);
    EXPECT_EQ(ActiveNumbers().size(), numbers);
    EXPECT_FALSE(enemy->IsFlashing());
    EXPECT_FLOAT_EQ(experience.Value(), 0);
}

TEST_F(EnemyBaseTest, AKillingHitPaysOnceRaisesOnDeadFirstAndStartsNoFlash) {
    TestEnemy* enemy = Spawn(vec3(3, 0, 4));
    Frames(1);
    EnemyEventLog log;
    log.Watch(*enemy);
    // A hit of 30 against a life of 10 leaves life at 0, not -20. OnDead is raised inside this
    // call ahead of OnTakeDamage, and the enemy is already back in the pool when the call returns.
    enemy->TakeDamage(30);
    EXPECT_FLOAT_EQ(enemy->Life(), 0);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnDead", "OnTakeDamage"}));
    EXPECT_EQ(log.killedOnDead, (std::vector<bool>{true}));
    EXPECT_FALSE(enemy->WasKilled()) << "only true while TakeDamage runs";
    EXPECT_FALSE(enemy->IsFlashing());
    EXPECT_FLOAT_EQ(Opacity(enemy), 0);
    EXPECT_FLOAT_EQ(experience.Value(), 5);
    EXPECT_EQ(CoinsOnTheFloor().size(), 2u);
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf()) << "back in the pool";
    auto numbers = ActiveNumbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_FLOAT_EQ(numbers[0]->TotalDamage(), 30) << "the number shows the whole hit, not the life left";
    EXPECT_EQ(numbers[0]->m_Label->Text(), "30");
}

TEST_F(EnemyBaseTest, ADeathWithoutDamagePaysNothingAndIsNotAKill) {
    TestEnemy* enemy = Spawn();
    Frames(1);
    EnemyEventLog log;
    log.Watch(*enemy);
    // Setting life to 0 raises OnDead and returns the enemy to the pool as a kill does, but
    // without OnTakeDamage, experience or coins.
    enemy->WriteLife(0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnDead"}));
    EXPECT_EQ(log.killedOnDead, (std::vector<bool>{false}));
    EXPECT_FLOAT_EQ(experience.Value(), 0);
    EXPECT_TRUE(CoinsOnTheFloor().empty());
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
}

TEST_F(EnemyBaseTest, HitsAccumulateInOneNumberWhileItRisesAndANewOneStartsAfterIt) {
    TestEnemy* enemy = Spawn();
    // Life is worked out when the enemy is enabled, so the new maximum takes effect through the
    // switch off and on. The template's 10 would not outlast the first three hits, which add up to
    // 4 + 4.5 + 3 = 11.5.
    enemy->m_MaxLife = 100;
    enemy->GetGameObject().SetActive(false);
    enemy->GetGameObject().SetActive(true);
    Frames(1);
    enemy->TakeDamage(4);
    game::FloatingText* first = enemy->CurrentFloatingText();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Label->Text(), "4");
    Frames(10);
    enemy->TakeDamage(4.5f);
    Frames(10);
    // The total is now 11.5, and the label shows 11, without the fraction.
    enemy->TakeDamage(3);
    EXPECT_EQ(enemy->CurrentFloatingText(), first);
    EXPECT_EQ(first->m_Label->Text(), "11");
    EXPECT_EQ(ActiveNumbers().size(), 1u);
    EXPECT_FLOAT_EQ(first->MaxLife(), 100);

    // Long enough for the number to finish and leave the enemy, which is still alive. The next hit
    // therefore starts a new count at 2 and does not go on to 13.
    RunFor(1.2f);
    EXPECT_EQ(enemy->CurrentFloatingText(), nullptr);
    enemy->TakeDamage(2);
    game::FloatingText* second = enemy->CurrentFloatingText();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Label->Text(), "2") << "counts from this hit alone";
    EXPECT_EQ(second->GetGameObject().Name(), "FloatingText");
}

TEST_F(EnemyBaseTest, ANumberThePoolGaveToAnotherEnemyIsNotAddedTo) {
    TestEnemy* first = Spawn(vec3(-5, 0, 0));
    TestEnemy* second = Spawn(vec3(5, 0, 0));
    Frames(1);
    first->TakeDamage(1);
    // This local hides the fixture's member of the same name: the member is the template, this is
    // the copy shown for the first enemy.
    game::FloatingText* number = first->CurrentFloatingText();
    ASSERT_NE(number, nullptr);
    RunFor(1.2f);  // the number has gone back to the pool
    // The pool now hands the first enemy's old number to the second. The first enemy must notice
    // that the object is no longer its own, or its next hit of 3 would turn the second enemy's 2
    // into 5.
    second->TakeDamage(2);
    ASSERT_EQ(second->CurrentFloatingText(), number) << "the pool hands the same number out again";
    EXPECT_EQ(first->CurrentFloatingText(), nullptr) << "it shows the other enemy's damage now";
    first->TakeDamage(3);
    EXPECT_EQ(number->m_Label->Text(), "2");
    game::FloatingText* own = first->CurrentFloatingText();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, number);
    EXPECT_EQ(own->m_Label->Text(), "3");
    EXPECT_EQ(ActiveNumbers().size(), 2u);
}

TEST_F(EnemyBaseTest, TheOverTheShoulderViewShowsNoNumberButTheDamageCounts) {
    TestEnemy* enemy = Spawn();
    Frames(1);
    modeChanger->ToggleVision();
    // Confirms the view before the hit, so that the absence of a number can be put down to the
    // camera mode.
    ASSERT_EQ(modeChanger->Mode(), game::CameraModeChanger::CameraMode::OVER_THE_SHOULDER);
    enemy->TakeDamage(3);
    EXPECT_FLOAT_EQ(enemy->Life(), 7);
    EXPECT_TRUE(ActiveNumbers().empty());
    EXPECT_EQ(enemy->CurrentFloatingText(), nullptr);
}

TEST_F(EnemyBaseTest, TheFlashRisesHoldsAndFallsOnTheEnemysOwnMaterial) {
    TestEnemy* enemy = Spawn();
    TestEnemy* other = Spawn();
    Frames(1);
    // Each copy needs a material of its own; with a shared one, a hit on one enemy would light up
    // the other as well.
    ASSERT_NE(enemy->EnemyMaterial(), nullptr);
    EXPECT_NE(enemy->EnemyMaterial(), other->EnemyMaterial());
    // The rise lasts 0.05 s, which is three frames. Its first step runs inside this call, so the
    // opacity is already about 1/3 before another frame passes.
    enemy->TakeDamage(1);
    EXPECT_TRUE(enemy->IsFlashing());
    EXPECT_NEAR(Opacity(enemy), c_Frame / 0.05f, 1e-4f) << "the first rise step runs at once";
    Frames(3);  // the rise of 0.05 s is over: the peak holds
    EXPECT_FLOAT_EQ(Opacity(enemy), 1);
    EXPECT_FLOAT_EQ(Opacity(other), 0);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Opacity(enemy), 0);
    EXPECT_FALSE(enemy->IsFlashing());
}

TEST_F(EnemyBaseTest, ASecondHitDuringTheFallRisesAgainFromTheOpacityReached) {
    TestEnemy* enemy = Spawn();
    Frames(1);
    enemy->TakeDamage(1);
    Frames(3 + 3);  // rise, then 0.05 s at the peak
    Frames(2);      // into the fall
    const float reached = Opacity(enemy);
    // The bounds make sure that the enemy is partway through the fall. At 0 or at the peak, the
    // next check could not tell where the new rise begins.
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 1.0f);
    // A rise that started over from 0 would give about 0.33 here, not the opacity reached plus
    // 0.33.
    enemy->TakeDamage(1);
    EXPECT_NEAR(Opacity(enemy), reached + c_Frame / 0.05f, 1e-4f);
}

TEST_F(EnemyBaseTest, PutBackClearsTheFlash) {
    TestEnemy* enemy = Spawn();
    Frames(1);
    enemy->TakeDamage(1);
    Frames(3);
    ASSERT_FLOAT_EQ(Opacity(enemy), 1);
    enemy->ReturnToPool();
    EXPECT_FLOAT_EQ(Opacity(enemy), 0);
    EXPECT_FALSE(enemy->IsFlashing());
}

TEST_F(EnemyBaseTest, AnEnemyAboveHeightOneIsSetDownInTheSameFrame) {
    struct Case {
        float height;
        float after;
    };
    // Only a height strictly above 1 is reset, and it goes to 0: 1.5 becomes 0, while exactly 1.0,
    // 0.8 and the negative height stay. The x and z coordinates are kept in each case.
    for (Case c : {Case{1.5f, 0}, Case{0.8f, 0.8f}, Case{1.0f, 1.0f}, Case{-0.5f, -0.5f}}) {
        TestEnemy* enemy = Spawn();
        Frames(1);
        enemy->GetTransform().SetPosition(vec3(2, c.height, -3));
        Frames(1);
        EXPECT_EQ(enemy->GetTransform().Position(), vec3(2, c.after, -3)) << c.height;
        enemy->ReturnToPool();
    }
}

TEST_F(EnemyBaseTest, ANotANumberHitIsRefusedWithAMessage) {
    TestEnemy* enemy = Spawn();
    Frames(1);
    engine::LogCapture capture;
    // Subtracting a NaN would turn life itself into NaN, and since NaN compares false with 0, a
    // check such as life <= 0 would never find the enemy dead. The refused hit leaves life at 10.
    enemy->TakeDamage(std::nanf(""));
    EXPECT_FLOAT_EQ(enemy->Life(), 10);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not a number"));
}

TEST_F(EnemyBaseTest, RewardsWithoutTheirCompanionsAreReportedOnce) {
    // This template gets no AddRewards call, and its life of 1 means that each hit of 5 kills. Two
    // deaths must still go through and leave a single message between them.
    resources().RegisterTemplate("Bare", [this](engine::GameObject& root) { WireEnemy(root.AddComponent<TestEnemy>(), 1); });
    engine::LogCapture capture;
    auto* bare = resources().Load<TestEnemy>("Bare");
    for (int i = 0; i < 2; ++i) {
        TestEnemy* enemy = bare->GetFromPool()->GetComponent<TestEnemy>();
        Frames(1);
        enemy->TakeDamage(5);
        EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(capture.Count("Bare has no ExperienceGiver"), 1u);
}

TEST_F(EnemyBaseTest, FieldsLeftEmptyInTheTemplateAreReportedWhenTheEnemyWakesAndNeverAgain) {
    resources().RegisterTemplate("Sloppy", [this](engine::GameObject& root) {
        auto& enemy = root.AddComponent<TestEnemy>();
        WireEnemy(enemy, 1);
        enemy.m_HPSpawnBonus = nullptr;
        enemy.m_FloatingText = nullptr;
    });
    // Capturing starts before the template is loaded, so messages written while the first copy
    // wakes are counted.
    engine::LogCapture capture;
    auto* sloppy = resources().Load<TestEnemy>("Sloppy");
    TestEnemy* enemy = sloppy->GetFromPool()->GetComponent<TestEnemy>();
    // the copy wakes under the name the template's copies get, before the pool renames it
    EXPECT_EQ(capture.Count("[EnemyBase] Sloppy(Clone) has no m_HPSpawnBonus; its life gets no wave bonus"), 1u)
        << "before its first frame or hit";
    EXPECT_EQ(capture.Count("[EnemyBase] Sloppy(Clone) has no m_FloatingText; its hits show no numbers"), 1u);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // Takes half of the life of 1, so the enemy survives and is put back by hand. After three
        // more rounds through the pool the count is still 2, one message for each empty field.
        enemy->TakeDamage(0.5f);
        enemy->ReturnToPool();
        enemy = sloppy->GetFromPool()->GetComponent<TestEnemy>();
    }
    EXPECT_EQ(capture.Count("has no"), 2u);
    EXPECT_FLOAT_EQ(enemy->MaxLife(), 1) << "no bonus, and the enemy plays on";
}

}  // namespace

namespace {

// Uses the scene fixture as it is, because this case needs neither the Firespire template nor the
// bindings that EnemyBaseTest builds.
class EnemyBaseZeroLifeTest : public enemytest::EnemySceneFixture {};

TEST_F(EnemyBaseZeroLifeTest, AnEnemyWithoutLifeDiesAtSpawnWithAMessage) {
    resources().RegisterTemplate("Hollow", [this](engine::GameObject& root) { WireEnemy(root.AddComponent<enemytest::TestEnemy>(), 0); });
    engine::LogCapture capture;
    auto* templ = resources().Load<enemytest::TestEnemy>("Hollow");
    engine::GameObject* object = templ->GetFromPool();
    // The pointer is kept from before these frames: by the time of the checks the enemy is
    // inactive, but the object still exists and can be asked whether it died.
    Frames(2);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetComponent<enemytest::TestEnemy>()->IsDead());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "spawns without life (m_MaxLife 0 x bonus 1)"));
}

}  // namespace
