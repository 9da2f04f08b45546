/*
 * Checks particle effects that return themselves to the pool. A taken effect looks every 0.4 s
 * whether any particle system on it or its children still has particles, and goes back at the
 * first look that finds none. The cases step frames to just before and just after a look and read
 * the active flag. The rest cover the restart of the count, the detaching from a parent and the
 * return when the component is disabled.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/ParticlePoolObject.h"

using namespace engine;
using game::ObjectPoolingSystem;
using game::ParticlePoolObject;

namespace {

constexpr float c_Frame = 1.0f / 60.0f;

class ParticlePoolObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        // With no play on awake and a rate of 0, particles come only from an explicit Emit. Their
        // fixed life of 1 s makes the later look times predictable.
        auto quietSystem = [](GameObject& object) {
            auto& ps = object.AddComponent<ParticleSystem>();
            ps.SetPlayOnAwake(false);
            ps.SetEmissionRate(0.0f);
            ps.SetStartLifetime(1.0f);
        };
        engine.GetResources().RegisterTemplate("Effects/Splash", [quietSystem](GameObject& root) {
            quietSystem(root);
            // The child gets a system of its own, so the effect must watch its children as well as
            // itself.
            quietSystem(root.GetScene().CreateObject("Drops", &root.GetTransform()));
            root.AddComponent<ParticlePoolObject>();
        });
        engine.GetResources().RegisterTemplate("Effects/Empty",
                                               [](GameObject& root) { root.AddComponent<ParticlePoolObject>(); });
        engine.RunFrames(10, c_Frame);  // the pool is used in the middle of a run, not at time 0
    }

    GameObject* Take(const char* path) {
        // Load answers the component on the template; the object that comes back is a pooled copy
        // of it.
        return engine.GetResources().Load<ParticlePoolObject>(path)->GetFromPool();
    }
    // Runs frames until `seconds` have passed since `start`.
    void RunTo(double start, double seconds) {
        while (engine.Time() - start + c_Frame * 0.5 < seconds) engine.RunFrame(c_Frame);
    }

    Engine engine;
};

}  // namespace

TEST_F(ParticlePoolObjectTest, EffectThatEmittedNothingReturnsAtTheFirstLook) {
    GameObject* effect = Take("Effects/Splash");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "Splash");
    const double taken = engine.Time();
    // RunTo stops at the nearest whole frame: 0.35 s is 21 frames and 0.45 s is 27. The look at
    // 0.4 s falls on frame 24, three frames from either check, so rounding can't tip the result.
    RunTo(taken, 0.35);
    EXPECT_TRUE(effect->ActiveSelf());
    RunTo(taken, 0.45);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Splash"), 1u);
    auto* pooled = effect->GetComponent<ParticlePoolObject>();
    EXPECT_EQ(pooled->ParticleSystems().size(), 2u);  // its own and its child's
}

// No systems means nothing is alive, but the effect still waits for its first look instead of
// going back at once.
TEST_F(ParticlePoolObjectTest, EffectWithoutParticleSystemsReturnsAtItsFirstLook) {
    GameObject* effect = Take("Effects/Empty");
    const double taken = engine.Time();
    RunTo(taken, 0.35);
    EXPECT_TRUE(effect->ActiveSelf());
    RunTo(taken, 0.45);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(effect->GetComponent<ParticlePoolObject>()->ParticleSystems().empty());
}

TEST_F(ParticlePoolObjectTest, LiveParticlesOnAnySystemKeepTheEffectOut) {
    GameObject* effect = Take("Effects/Splash");
    const double taken = engine.Time();
    // only the child emits; its particles live 1 s
    effect->GetTransform().Find("Drops")->GetGameObject().GetComponent<ParticleSystem>()->Emit(5);
    RunTo(taken, 0.85);  // looks at 0.4 and 0.8 saw particles
    EXPECT_TRUE(effect->ActiveSelf());
    RunTo(taken, 1.15);  // the particles are gone, the next look has not come yet
    EXPECT_TRUE(effect->ActiveSelf());
    // The particles end at about 1.0 s, but the looks come at 0.4, 0.8 and 1.2 s, so only the
    // third one sends the effect back.
    RunTo(taken, 1.25);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(ParticlePoolObjectTest, EffectTakenAgainStartsItsCountAnew) {
    GameObject* first = Take("Effects/Empty");
    RunTo(engine.Time(), 0.5);
    ASSERT_FALSE(first->ActiveSelf());
    // A second of waiting makes the old check time far more than 0.4 s stale. If it were kept, the
    // effect would go back almost at once after being taken again.
    RunTo(engine.Time(), 1.0);
    GameObject* again = Take("Effects/Empty");
    EXPECT_EQ(again, first);
    auto* pooled = again->GetComponent<ParticlePoolObject>();
    // The component keeps its time as a float, so the engine's double is narrowed before
    // comparing.
    EXPECT_FLOAT_EQ(pooled->LastCheckTime(), static_cast<float>(engine.Time()));
    const double taken = engine.Time();
    RunTo(taken, 0.35);
    EXPECT_TRUE(again->ActiveSelf());
}

TEST_F(ParticlePoolObjectTest, GoingBackDetachesTheEffect) {
    GameObject& player = engine.ActiveScene()->CreateObject("Player");
    player.GetTransform().SetPosition({4, 0, 2});
    GameObject* effect = Take("Effects/Empty");
    // Passing false keeps the local position, so the effect moves along to the player's place, as
    // an effect attached to a moving object would.
    effect->GetTransform().SetParent(&player.GetTransform(), false);
    RunTo(engine.Time(), 0.45);
    EXPECT_FALSE(effect->ActiveSelf());
    // A waiting effect that stayed a child would share the player's fate, being hidden or
    // destroyed with it.
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
}

TEST_F(ParticlePoolObjectTest, DisposeKeepsTheWorldPlace) {
    GameObject& player = engine.ActiveScene()->CreateObject("Player");
    player.GetTransform().SetPosition({4, 0, 2});
    GameObject* effect = Take("Effects/Empty");
    effect->GetTransform().SetParent(&player.GetTransform(), false);
    effect->GetTransform().SetLocalPosition({0, 1, 0});
    // Called directly, without the pool, to look at this step alone: it only detaches. The player
    // at (4, 0, 2) plus the local (0, 1, 0) gives the world place (4, 1, 2).
    effect->GetComponent<ParticlePoolObject>()->Dispose();
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), vec3(4, 1, 2));
}

TEST_F(ParticlePoolObjectTest, DisablingTheComponentSendsTheEffectBack) {
    GameObject* effect = Take("Effects/Splash");
    // The return happens inside this call; no frame is run before the checks.
    effect->GetComponent<ParticlePoolObject>()->SetEnabled(false);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Splash"), 1u);
    // deactivating an effect from outside does not queue it a second time
    GameObject* again = Take("Effects/Splash");
    ASSERT_EQ(again, effect);
    // The component was switched off above, so it is switched on first; that way the deactivation
    // below meets an enabled component.
    again->GetComponent<ParticlePoolObject>()->SetEnabled(true);
    again->SetActive(false);
    // Zero, because Take emptied the queue and SetActive(false) added nothing. An effect switched
    // off this way is not available to the next Take.
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Splash"), 0u);
}
