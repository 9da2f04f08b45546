/*
 * Exercises a particle system through its public calls: births by Emit, rate and burst, death by
 * age, play state, gravity, simulation space and looks over lifetime. Each test starts with a
 * fresh engine and one empty scene, adds a system to an object and, where time matters, steps the
 * engine in frames of 1/60 s. A system from the quiet helper takes particles from Emit alone until
 * the test gives it a rate. Checks near a time limit keep clear of it, since summed float steps
 * need not land on it exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/presentation/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float c_Frame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
    }
    // A system that only emits when told to (made outside a scene build, it woke and played at
    // once, so it is stopped again).
    ParticleSystem& MakeQuiet(GameObject& object) {
        auto& ps = object.AddComponent<ParticleSystem>();
        ps.SetPlayOnAwake(false);
        ps.SetEmissionRate(0.0f);
        ps.Stop(false);
        return ps;
    }
    GameObject& Make(const char* name, Transform* parent = nullptr) {
        return engine.ActiveScene()->CreateObject(name, parent);
    }
    // Rounds to the nearest whole frame: 0.55 s is 33 frames, and adding 0.5 before the cast keeps
    // a quotient such as 32.9999 from being cut to 32.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / c_Frame + 0.5f), c_Frame); }

    Engine engine;
};

}  // namespace

TEST_F(ParticleSystemTest, EmitWorksWhileNotPlayingAndParticlesDieAtTheirLifetime) {
    ParticleSystem& ps = MakeQuiet(Make("Smoke"));
    ps.SetStartLifetime(0.5f);
    ps.Emit(3);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 3);
    // The 0.5 s lifetime is 30 frames, so the counts are read at frames 29 and 31; on frame 30
    // itself rounding could decide either way.
    engine.RunFrames(29, c_Frame);  // 0.483 s
    EXPECT_EQ(ps.ParticleCount(), 3);
    engine.RunFrames(2, c_Frame);   // 0.517 s
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, AnIdleSystemWakesWhenItEmitsOrPlays) {
    ParticleSystem& ps = MakeQuiet(Make("Smoke"));
    ps.SetStartLifetime(0.5f);
    Run(1.0f);  // idle: it rests
    ps.Emit(2);
    engine.RunFrames(29, c_Frame);
    EXPECT_EQ(ps.ParticleCount(), 2);
    // Age counts from the Emit, so the idle second before it must not be added: about 0.483 s, not
    // 1.483 s.
    EXPECT_NEAR(ps.Particles()[0].age, 29 * c_Frame, 1e-4f);
    engine.RunFrames(2, c_Frame);
    EXPECT_EQ(ps.ParticleCount(), 0);
    Run(1.0f);
    ps.SetEmissionRate(60.0f);
    ps.Play(false);
    engine.RunFrames(10, c_Frame);
    EXPECT_GE(ps.ParticleCount(), 9);
    EXPECT_TRUE(ps.IsEmitting());
}

TEST_F(ParticleSystemTest, LifetimesDrawnBetweenMinAndMax) {
    ParticleSystem& ps = MakeQuiet(Make("Sparks"));
    ps.SetStartLifetime({0.2f, 0.6f});
    ps.Emit(200);
    for (const auto& p : ps.Particles()) {
        EXPECT_GE(p.lifetime, 0.2f);
        EXPECT_LE(p.lifetime, 0.6f);
    }
    Run(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 200);
    Run(0.6f);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RateOverTimeBirthsParticlesWhilePlaying) {
    auto& ps = Make("Flame").AddComponent<ParticleSystem>();  // plays on awake
    ps.SetEmissionRate(60.0f);
    ps.SetStartLifetime(10.0f);
    EXPECT_TRUE(ps.IsPlaying());
    Run(1.0f);
    EXPECT_NEAR(ps.ParticleCount(), 60, 1);
    Run(1.0f);
    EXPECT_NEAR(ps.ParticleCount(), 120, 1);
}

TEST_F(ParticleSystemTest, StopEndsBirthsAndLetsLiveParticlesFinish) {
    auto& ps = Make("Flame").AddComponent<ParticleSystem>();
    ps.SetEmissionRate(30.0f);
    ps.SetStartLifetime(0.5f);
    Run(1.0f);
    // 30 births a second, each living 0.5 s, settle at about 15 alive, which leaves room above the
    // bound of 10.
    const int live = ps.ParticleCount();
    EXPECT_GT(live, 10);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    Run(0.1f);
    EXPECT_GT(ps.ParticleCount(), 0);
    EXPECT_LT(ps.ParticleCount(), live);
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopAndClearRemovesEverythingAtOnce) {
    auto& ps = Make("Flame").AddComponent<ParticleSystem>();
    ps.Emit(10);
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RunThatDoesNotLoopEndsAfterItsDurationAndLastParticle) {
    auto& ps = Make("Puff").AddComponent<ParticleSystem>();
    ps.SetLooping(false);
    ps.SetDuration(1.0f);
    ps.SetEmissionRate(20.0f);
    ps.SetStartLifetime(0.25f);
    // Emission ends at 1.0 s and the last particle dies by about 1.25 s. The checks fall at 0.9 s,
    // 1.1 s and 1.4 s: emitting, only flying, finished.
    Run(0.9f);
    EXPECT_TRUE(ps.IsEmitting());
    Run(0.2f);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());  // its last particles are still flying
    Run(0.3f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    // played again, it runs a fresh cycle
    ps.Play();
    EXPECT_TRUE(ps.IsEmitting());
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    auto& ps = Make("Explosion").AddComponent<ParticleSystem>();
    ps.SetEmissionRate(0.0f);
    ps.SetStartLifetime(10.0f);
    ps.SetDuration(1.0f);
    ps.SetBursts({{0.0f, 30}, {0.5f, 5}});
    // The burst at time 0 belongs to the very first frame. The later checks come after 31 frames
    // (0.517 s, past the second burst: 30 + 5) and 64 frames (1.067 s, where the new cycle has
    // repeated only its first burst: 35 + 30).
    engine.RunFrame(c_Frame);
    EXPECT_EQ(ps.ParticleCount(), 30);
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 35);
    Run(0.55f);  // into the second cycle
    EXPECT_EQ(ps.ParticleCount(), 65);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBirths) {
    ParticleSystem& ps = MakeQuiet(Make("Rain"));
    ps.SetMaxParticles(50);
    ps.Emit(40);
    ps.Emit(40);
    EXPECT_EQ(ps.ParticleCount(), 50);
}

TEST_F(ParticleSystemTest, SteadyEmissionKeepsTheRoomTakenAtTheFirstBirth) {
    auto& ps = Make("Torch").AddComponent<ParticleSystem>();  // plays on awake, loops
    ps.SetEmissionRate(30.0f);
    ps.SetStartLifetime({0.5f, 2.0f});
    ps.SetDuration(1.0f);
    ps.SetBursts({{0.0f, 10}});
    // The expected peak is 91: 30 a second times the longest life of 2 s, one more, and three
    // bursts of 10, since with 1 s cycles the bursts of seconds 0, 1 and 2 can overlap when
    // particles live 2 s.
    EXPECT_EQ(ps.PeakParticles(), 30 * 2 + 1 + 10 * 3);
    engine.RunFrame(c_Frame);
    ASSERT_GT(ps.ParticleCount(), 0);
    // Taken once the first particles exist. A container that grew later would move its elements
    // and change this address, so an equal address over 300 frames (5 s, five cycles) shows that
    // the first reservation was enough.
    const ParticleSystem::Particle* storage = ps.Particles().data();
    int most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        engine.RunFrame(c_Frame);
        most = std::max(most, ps.ParticleCount());
        ASSERT_EQ(ps.Particles().data(), storage) << "the particles moved at frame " << frame;
    }
    EXPECT_GT(most, 40);  // the room was used, not merely taken
}

TEST_F(ParticleSystemTest, PeakParticlesStaysWithinMaxParticles) {
    ParticleSystem& ps = MakeQuiet(Make("Fountain"));
    ps.SetEmissionRate(1000.0f);
    ps.SetStartLifetime(10.0f);
    ps.SetMaxParticles(200);
    // Rate times lifetime alone would ask for 1000 * 10 = 10000 places; the cap wins, even at
    // zero.
    EXPECT_EQ(ps.PeakParticles(), 200);
    ps.SetMaxParticles(0);
    EXPECT_EQ(ps.PeakParticles(), 0);
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
    GameObject& object = Make("Drops");
    object.GetTransform().SetPosition({0, 10, 0});
    ParticleSystem& ps = MakeQuiet(object);
    ps.SetSpace(ParticleSystem::SimulationSpace::World);
    ps.SetStartSpeed(0.0f);
    ps.SetShape(ParticleSystem::Shape::Point);
    ps.SetGravityModifier(1.0f);
    ps.SetStartLifetime(5.0f);
    ps.Emit(1);
    Run(1.0f);
    const vec3 p = ps.WorldPosition(ps.Particles()[0]);
    // Free fall for 1 s is 0.5 * 9.81 = 4.905, so y is near 5.095. Stepping by frames can differ
    // from the formula by about 0.08, which the tolerance of 0.2 takes in.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);

    // The first particle lives 5 s and would still sit at index 0, so it is removed before the
    // second is emitted and read.
    ps.Clear();
    ps.SetGravityModifier(0.0f);
    ps.Emit(1);
    Run(1.0f);
    EXPECT_NEAR(ps.WorldPosition(ps.Particles()[0]).y, 10.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirObjectWorldOnesStay) {
    GameObject& object = Make("Trail");
    ParticleSystem& local = MakeQuiet(object);
    local.SetStartSpeed(0.0f);
    local.SetShape(ParticleSystem::Shape::Point);
    GameObject& other = Make("Stay");
    ParticleSystem& world = MakeQuiet(other);
    world.SetStartSpeed(0.0f);
    world.SetShape(ParticleSystem::Shape::Point);
    world.SetSpace(ParticleSystem::SimulationSpace::World);
    local.Emit(1);
    world.Emit(1);
    // Both objects move after the births and no frame runs, so WorldPosition has to apply the
    // object's current transform to a local particle and ignore it for a world one.
    object.GetTransform().SetPosition({3, 0, 0});
    other.GetTransform().SetPosition({3, 0, 0});
    EXPECT_NEAR(local.WorldPosition(local.Particles()[0]).x, 3.0f, 1e-5f);
    EXPECT_NEAR(world.WorldPosition(world.Particles()[0]).x, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, StartSizeIsSetAndReadAsAWhole) {
    ParticleSystem& ps = MakeQuiet(Make("Fire"));
    const ParticleSystem::MinMax recorded{0.5f, 1.5f};
    ps.SetStartSize(recorded);
    ps.SetStartSize(recorded.Scaled(0.5f));
    EXPECT_EQ(ps.StartSize(), (ParticleSystem::MinMax{0.25f, 0.75f}));
    ps.Emit(50);
    for (size_t i = 0; i < ps.Particles().size(); ++i) {
        EXPECT_GE(ps.LookOf(i).size, 0.25f);
        EXPECT_LE(ps.LookOf(i).size, 0.75f);
    }
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysOnAwake) {
    GameObject& object = Make("Effect");
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.Emit(5);
    object.SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Emit(5);  // an inactive system takes no particles
    EXPECT_EQ(ps.ParticleCount(), 0);
    object.SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenUnlessToldNot) {
    GameObject& root = Make("Root");
    ParticleSystem& parent = MakeQuiet(root);
    ParticleSystem& child = MakeQuiet(Make("Child", &root.GetTransform()));
    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    child.Emit(2);
    EXPECT_TRUE(parent.IsAlive(true));
    parent.Stop();
    // Clears the parent alone. The child is stopped but keeps its two particles, so the answer now
    // depends on whether IsAlive looks at children.
    parent.Clear(false);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive(true));  // the child's particles still fly
}

TEST_F(ParticleSystemTest, AlphaAndSizeOverLifetimeShapeTheLook) {
    ParticleSystem& ps = MakeQuiet(Make("Fade"));
    ps.SetStartLifetime(1.0f);
    ps.SetAlphaOverLifetime(AnimationCurve::Linear(0, 1, 1, 0));
    ps.SetSizeOverLifetime(AnimationCurve::Linear(0, 1, 1, 2));
    ps.Emit(1);
    // Advances the system directly, without an engine frame. An age of 0.5 s in a 1 s life is the
    // middle of both curves: alpha from 1 to 0 gives 0.5, and the factor from 1 to 2 gives 1.5 on
    // a start size of 1.
    ps.Simulate(0.5f);
    EXPECT_NEAR(ps.LookOf(0).color.w, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.LookOf(0).size, 1.5f, 1e-5f);
}
