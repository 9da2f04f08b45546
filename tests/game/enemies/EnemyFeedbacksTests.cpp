/*
 * Checks what a player sees when an enemy is hit, dies or is spawned again: the damage punch, the
 * camera shake, the death particle and the restored body scale. The fixture registers two pooled
 * enemies, Grunt and Boss, which differ only in whether their death shakes the camera. Tests spawn
 * one, hurt or kill it, and read the feedback players and the scene straight afterwards. Since
 * enemies are reused, several tests go through the pool again to see that nothing is left over or
 * subscribed twice.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/enemies/EnemyFeedbacks.h"
#include "game/utils/ParticlePoolObject.h"

namespace {

using enemytest::TestEnemy;
using engine::vec3;
using game::EnemyFeedbacks;

// A single scale punch; its length decides how long the player reports that it is playing, 0.2 s
// for a hit and 0.3 s for the death shake.
engine::Feedback Punch(float duration) {
    engine::Feedback punch;
    punch.kind = engine::Feedback::Kind::ScalePunch;
    punch.duration = duration;
    return punch;
}

class EnemyFeedbacksTest : public enemytest::EnemySceneFixture {
protected:
    EnemyFeedbacksTest() {
        BuildBindings();
        deathShake = &modeChanger->GetGameObject().AddComponent<engine::FeedbackPlayer>(
            std::vector<engine::Feedback>{Punch(0.3f)});
        cameraFeedbacks->m_EnemyDeathShake = deathShake;
        coin = RegisterCoin();
        // Registered before the enemies, whose builders load it for their death particle.
        resources().RegisterTemplate("Poof", [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleSystem>().SetLooping(false);
            root.AddComponent<game::ParticlePoolObject>();
        });
        for (bool shake : {false, true}) {
            resources().RegisterTemplate(shake ? "Boss" : "Grunt", [this, shake](engine::GameObject& root) {
                root.AddComponent<engine::SphereCollider>(0.5f);
                auto& body = root.GetScene().CreateObject("Body", &root.GetTransform());
                // Uneven and different from 1, so a reset to a plain unit scale would not pass for
                // the original.
                body.GetTransform().SetLocalScale(vec3(2, 3, 2));
                auto& punch = root.AddComponent<engine::FeedbackPlayer>(std::vector<engine::Feedback>{Punch(0.2f)});
                punch.SetTarget(&body);
                AddRewards(root, coin);
                WireEnemy(root.AddComponent<TestEnemy>(), 10);
                auto& feedbacks = root.AddComponent<EnemyFeedbacks>();
                feedbacks.m_DamageFeedback = &punch;
                feedbacks.m_ShakeCameraOnDeath = shake;
                feedbacks.m_DeathParticle = resources().Load<game::ParticlePoolObject>("Poof");
                feedbacks.m_BodyToResetScale = &body.GetTransform();
            });
        }
        Frames(1);
    }
    // The position is set only after the enemy has left the pool, so anything done during the
    // spawn itself still sees the old one.
    TestEnemy* Spawn(const char* kind, vec3 position) {
        engine::GameObject* object = resources().Load<TestEnemy>(kind)->GetFromPool();
        object->GetTransform().SetPosition(position);
        return object->GetComponent<TestEnemy>();
    }
    static EnemyFeedbacks* Feedbacks(TestEnemy* enemy) { return enemy->GetComponent<EnemyFeedbacks>(); }

    engine::FeedbackPlayer* deathShake = nullptr;
    game::CollectableCoin* coin = nullptr;
};

TEST_F(EnemyFeedbacksTest, AHitPlaysTheDamageFeedbackUnlessItIsAlreadyPlaying) {
    TestEnemy* enemy = Spawn("Grunt", vec3(3, 0, 0));
    Frames(1);
    engine::FeedbackPlayer* punch = Feedbacks(enemy)->m_DamageFeedback;
    enemy->TakeDamage(1);
    EXPECT_TRUE(punch->IsPlaying());
    // Halfway through the 0.2 s punch, so the second hit arrives while it is playing and must
    // leave the elapsed time as it is.
    RunFor(0.1f);
    const float elapsed = punch->Elapsed();
    enemy->TakeDamage(1);
    EXPECT_FLOAT_EQ(punch->Elapsed(), elapsed) << "not restarted";
}

TEST_F(EnemyFeedbacksTest, OnlyEnemiesMarkedForItShakeTheCameraWhateverTheCauseOfDeath) {
    struct Case {
        const char* kind;
        bool byDamage;
        bool shakes;
    };
    for (Case c : {Case{"Grunt", true, false}, Case{"Boss", true, true}, Case{"Boss", false, true},
                   Case{"Grunt", false, false}}) {
        // A shake lasts 0.3 s and only a frame passes between cases, so without this a Boss's
        // shake would still be playing when the Grunt after it is checked.
        deathShake->Stop();
        TestEnemy* enemy = Spawn(c.kind, vec3(3, 0, 0));
        Frames(1);
        if (c.byDamage)
            enemy->TakeDamage(100);
        else
            enemy->WriteLife(0);
        EXPECT_EQ(deathShake->IsPlaying(), c.shakes) << c.kind << " " << c.byDamage;
    }
}

TEST_F(EnemyFeedbacksTest, ADeathParticleFromThePoolMarksWhereTheEnemyDied) {
    TestEnemy* enemy = Spawn("Grunt", vec3(3, 0, -4));
    Frames(1);
    enemy->TakeDamage(100);
    // Looked up before another frame runs, so the particle has to be placed within the killing
    // call.
    auto poofs = scene().FindComponents<game::ParticlePoolObject>();
    ASSERT_EQ(poofs.size(), 1u);
    EXPECT_EQ(poofs[0]->GetTransform().Position(), vec3(3, 0, -4));
    EXPECT_EQ(poofs[0]->GetGameObject().Name(), "Poof");
}

TEST_F(EnemyFeedbacksTest, TheBodyGetsItsScaleBackAtEverySpawn) {
    TestEnemy* enemy = Spawn("Grunt", vec3(3, 0, 0));
    Frames(1);
    engine::Transform* body = Feedbacks(enemy)->m_BodyToResetScale;
    body->SetLocalScale(vec3(0.1f));
    enemy->TakeDamage(100);
    TestEnemy* again = Spawn("Grunt", vec3(3, 0, 0));
    // The same object must come back, otherwise the scale check would look at a fresh body. No
    // frame runs after the spawn, so the reset belongs to taking it from the pool.
    ASSERT_EQ(again, enemy);
    EXPECT_EQ(body->LocalScale(), vec3(2, 3, 2));
}

TEST_F(EnemyFeedbacksTest, TheFeedbacksListenOnceAcrossPoolCycles) {
    TestEnemy* enemy = Spawn("Boss", vec3(3, 0, 0));
    Frames(1);
    // Counted after a first full spawn. Each cycle kills and respawns, so subscribing at every
    // spawn without letting go would raise the number by one per cycle.
    const size_t listeners = enemy->OnDead.SubscriberCount();
    for (int cycle = 0; cycle < 3; ++cycle) {
        enemy->TakeDamage(100);
        enemy = Spawn("Boss", vec3(3, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(enemy->OnDead.SubscriberCount(), listeners);
}

}  // namespace

namespace {

class EnemyFeedbacksLifetimeTest : public EnemyFeedbacksTest {};

// The enemy component is destroyed before its object, so the feedbacks are torn down after the
// enemy they listen to.
TEST_F(EnemyFeedbacksLifetimeTest, OutlivingItsEnemyIsSafe) {
    TestEnemy* enemy = Spawn("Grunt", vec3(3, 0, 0));
    Frames(1);
    engine::GameObject& object = enemy->GetGameObject();
    scene().DestroyComponent(enemy);
    Frames(1);
    ASSERT_EQ(object.GetComponent<TestEnemy>(), nullptr);
    scene().Destroy(&object);
    Frames(1);  // the feedbacks say goodbye to an enemy that is already gone
    SUCCEED();
}

}  // namespace
