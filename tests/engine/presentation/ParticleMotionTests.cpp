#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/presentation/ParticleSystem.h"
#include "tests/support/CaseName.h"

using namespace engine;

// What the player sees of each particle, frame by frame: where it is, how big, what colour, in
// the order the particles are drawn. Emitters of every kind are stepped through real frames and
// their particles compared with values worked out by hand (or, for the seeded random shape,
// recorded once and checked against the hand-worked bounds).

namespace {

constexpr float c_Frame = 1.0f / 60.0f;
constexpr float c_G = 9.81f;

struct Seen {
    vec3 position{0.0f};  // in the world
    float size = 0.0f;
    vec4 color{0.0f};
    float age = 0.0f;
};

std::vector<Seen> Look(const ParticleSystem& ps) {
    std::vector<Seen> seen;
    for (size_t i = 0; i < static_cast<size_t>(ps.ParticleCount()); ++i) {
        const ParticleSystem::Particle& p = ps.Particles()[i];
        const ParticleSystem::Look look = ps.LookOf(i);
        seen.push_back({ps.WorldPosition(p), look.size, look.color, p.age});
    }
    return seen;
}

// After `frames` frames from the emitter's start, these particles in this order.
struct Checkpoint {
    int frames;
    std::vector<Seen> expected;
};

struct EmitterCase {
    std::string name;
    std::function<void(GameObject&, ParticleSystem&)> setUp;
    std::vector<Checkpoint> checkpoints;
    float tolerance = 1e-4f;
};

// A fall of n frames under full gravity, stepped as the frame steps it: the speed grows by
// g * dt each frame before the particle moves by it, so after n frames the drop is
// g * dt^2 * n (n + 1) / 2.
float Drop(int n, float modifier = 1.0f) { return modifier * c_G * c_Frame * c_Frame * n * (n + 1) / 2.0f; }

// A quiet system: no rate, plays once, the settings each case changes.
void Quiet(ParticleSystem& ps) {
    ps.SetEmissionRate(0.0f);
    ps.SetLooping(false);
    ps.SetDuration(1.0f);
    ps.SetShape(ParticleSystem::Shape::Point);
    ps.SetSpace(ParticleSystem::SimulationSpace::World);
    ps.SetStartSpeed(0.0f);
    ps.SetStartSize(1.0f);
    ps.SetStartLifetime(5.0f);
    ps.SetStartColor(vec4(1.0f));
}

const vec4 c_Blue{0.2f, 0.4f, 0.6f, 1.0f};

const EmitterCase c_Cases[] = {
    {"BurstFallsUnderGravity",
     [](GameObject& object, ParticleSystem& ps) {
         object.GetTransform().SetPosition({1, 2, 3});
         Quiet(ps);
         ps.SetBursts({{0.0f, 3}});
         ps.SetStartSpeed(2.0f);
         ps.SetStartSize(0.5f);
         ps.SetStartColor(c_Blue);
         ps.SetGravityModifier(1.0f);
         ps.SetStartLifetime(2.0f);
     },
     {{1, {3, Seen{{1, 2, 3}, 0.5f, c_Blue, 0.0f}}},
      {31, {3, Seen{{1, 2 - Drop(30), 3 + 2 * 30 * c_Frame}, 0.5f, c_Blue, 30 * c_Frame}}}}},
    {"BurstWaitsForItsTime",
     [](GameObject&, ParticleSystem& ps) {
         Quiet(ps);
         ps.SetBursts({{0.24f, 2}});
     },
     {{14, {}}, {15, {2, Seen{{0, 0, 0}, 1.0f, vec4(1.0f), 0.0f}}}, {20, {2, Seen{{0, 0, 0}, 1.0f, vec4(1.0f), 5 * c_Frame}}}}},
    {"FloatingBurstRises",
     [](GameObject&, ParticleSystem& ps) {
         Quiet(ps);
         ps.SetBursts({{0.0f, 1}});
         ps.SetGravityModifier(-0.5f);
     },
     {{61, {Seen{{0, Drop(60, 0.5f), 0}, 1.0f, vec4(1.0f), 60 * c_Frame}}}}},
    // 15 a second is a quarter of a particle per frame: one every fourth frame, the oldest first,
    // each gone once older than its lifetime.
    {"RateBirthsAndDeathsKeepBirthOrder",
     [](GameObject&, ParticleSystem& ps) {
         Quiet(ps);
         ps.SetLooping(true);
         ps.SetEmissionRate(15.0f);
         ps.SetStartSpeed(1.0f);
         ps.SetStartLifetime(0.34f);
     },
     {{3, {}},
      {4, {Seen{{0, 0, 0}, 1.0f, vec4(1.0f), 0.0f}}},
      {40, [] {
           std::vector<Seen> alive;
           for (int born = 20; born <= 40; born += 4) {
               const float age = (40 - born) * c_Frame;
               alive.push_back({{0, 0, age}, 1.0f, vec4(1.0f), age});
           }
           return alive;
       }()}}},
    {"SizeAndAlphaFollowTheirCurves",
     [](GameObject&, ParticleSystem& ps) {
         Quiet(ps);
         ps.SetBursts({{0.0f, 1}});
         ps.SetStartLifetime(1.0f);
         ps.SetStartSize(2.0f);
         ps.SetStartColor(vec4(1.0f, 0.5f, 0.25f, 0.8f));
         ps.SetSizeOverLifetime(AnimationCurve::Linear(0, 1, 1, 0.5f));
         ps.SetAlphaOverLifetime(AnimationCurve::Linear(0, 1, 1, 0));
     },
     {{1, {Seen{{0, 0, 0}, 2.0f, vec4(1.0f, 0.5f, 0.25f, 0.8f), 0.0f}}},
      {31, {Seen{{0, 0, 0}, 1.5f, vec4(1.0f, 0.5f, 0.25f, 0.4f), 0.5f}}},
      {46, {Seen{{0, 0, 0}, 1.25f, vec4(1.0f, 0.5f, 0.25f, 0.2f), 0.75f}}},
      {62, {}}}},
    // Local particles feel the world's gravity even when their object is turned on its side, and
    // are seen where the object carries them.
    {"LocalParticlesFallDownWhileTheirObjectLiesOnItsSide",
     [](GameObject& object, ParticleSystem& ps) {
         object.GetTransform().SetPosition({0, 5, 0});
         object.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1)));
         Quiet(ps);
         ps.SetSpace(ParticleSystem::SimulationSpace::Local);
         ps.SetBursts({{0.0f, 1}});
         ps.SetGravityModifier(1.0f);
     },
     {{31, {Seen{{0, 5 - Drop(30), 0}, 1.0f, vec4(1.0f), 30 * c_Frame}}}}},
    // Particles emitted by hand with different lifetimes: the short-lived leave from the middle
    // and the rest keep their order (the sizes tell them apart).
    {"EmittedParticlesLeaveFromTheMiddle",
     [](GameObject&, ParticleSystem& ps) {
         Quiet(ps);
         const float lifetimes[] = {0.3f, 1.0f, 0.2f, 1.0f};
         for (int i = 0; i < 4; ++i) {
             ps.SetStartLifetime(lifetimes[i]);
             ps.SetStartSize(static_cast<float>(i + 1));
             ps.Emit(1);
         }
     },
     {{0, {Seen{{0, 0, 0}, 1, vec4(1), 0}, Seen{{0, 0, 0}, 2, vec4(1), 0}, Seen{{0, 0, 0}, 3, vec4(1), 0},
           Seen{{0, 0, 0}, 4, vec4(1), 0}}},
      {15, {Seen{{0, 0, 0}, 1, vec4(1), 0.25f}, Seen{{0, 0, 0}, 2, vec4(1), 0.25f}, Seen{{0, 0, 0}, 4, vec4(1), 0.25f}}},
      {25, {Seen{{0, 0, 0}, 2, vec4(1), 25 * c_Frame}, Seen{{0, 0, 0}, 4, vec4(1), 25 * c_Frame}}}}},
    // Values recorded from a seeded run; each lies within the emitter's ranges (a ball of 0.5
    // around (0, 1, 0), flown 9 frames at 1 to 3 units a second, sizes 0.2 to 0.4).
    {"SeededSphereBurstWithFade",
     [](GameObject& object, ParticleSystem& ps) {
         Random::Global().Seed(7);
         object.GetTransform().SetPosition({0, 1, 0});
         Quiet(ps);
         ps.SetShape(ParticleSystem::Shape::Sphere, 0.5f);
         ps.SetBursts({{0.0f, 3}});
         ps.SetStartSpeed({1.0f, 3.0f});
         ps.SetStartSize({0.2f, 0.4f});
         ps.SetStartLifetime({0.5f, 1.0f});
         ps.SetGravityModifier(0.3f);
         ps.SetStartColor(vec4(0.9f, 0.8f, 0.7f, 0.6f));
         ps.SetAlphaOverLifetime(AnimationCurve::Linear(0, 1, 1, 0));
     },
     {{10,
       {Seen{{0.418711841f, 0.501346469f, 0.708986282f}, 0.374554813f, vec4(0.9f, 0.8f, 0.7f, 0.430309057f), 9 * c_Frame},
        Seen{{0.0635035262f, 1.31913877f, 0.673857391f}, 0.31217581f, vec4(0.9f, 0.8f, 0.7f, 0.45676747f), 9 * c_Frame},
        Seen{{-0.578957438f, 1.22990716f, 0.295058101f}, 0.225752741f, vec4(0.9f, 0.8f, 0.7f, 0.427075565f),
             9 * c_Frame}}}},
     1e-6f},
};

void PrintTo(const EmitterCase& emitter, std::ostream* out) { *out << emitter.name; }

class ParticleMotion : public ::testing::TestWithParam<EmitterCase> {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
    }
    Engine engine;
};

void ExpectSeen(const std::vector<Seen>& seen, const std::vector<Seen>& expected, float tolerance, int frames) {
    ASSERT_EQ(seen.size(), expected.size()) << "after " << frames << " frames";
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("particle " + std::to_string(i) + " after " + std::to_string(frames) + " frames");
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(seen[i].position[axis], expected[i].position[axis], tolerance);
        EXPECT_NEAR(seen[i].size, expected[i].size, tolerance);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(seen[i].color[channel], expected[i].color[channel], tolerance);
        EXPECT_NEAR(seen[i].age, expected[i].age, tolerance);
    }
}

}  // namespace

TEST_P(ParticleMotion, ShowsTheSameParticlesFrameByFrame) {
    const EmitterCase& emitter = GetParam();
    GameObject& object = engine.ActiveScene()->CreateObject("Emitter");
    auto& ps = object.AddComponent<ParticleSystem>();
    emitter.setUp(object, ps);
    int frames = 0;
    for (const Checkpoint& checkpoint : emitter.checkpoints) {
        engine.RunFrames(checkpoint.frames - frames, c_Frame);
        frames = checkpoint.frames;
        ExpectSeen(Look(ps), checkpoint.expected, emitter.tolerance, frames);
    }
}

INSTANTIATE_TEST_SUITE_P(Emitters, ParticleMotion, ::testing::ValuesIn(c_Cases), testsupport::CaseName());
