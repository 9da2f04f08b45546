#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/ParticleSystem.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

constexpr glm::vec4 c_Red{1.0f, 0.2f, 0.2f, 1.0f};

// One still particle of the default soft dot, two units wide at birth, living a second.
engine::ParticleSystem& AddStillParticle(engine::Scene& scene, glm::vec3 position) {
    engine::GameObject& object = scene.CreateObject("Particle");
    object.GetTransform().SetPosition(position);
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    ps.SetEmissionRate(0.0f);
    ps.SetLooping(false);
    ps.SetDuration(1.0f);
    ps.SetBursts({{0.0f, 1}});
    ps.SetShape(engine::ParticleSystem::Shape::Point);
    ps.SetSpace(engine::ParticleSystem::SimulationSpace::World);
    ps.SetStartSpeed(0.0f);
    ps.SetStartLifetime(1.0f);
    ps.SetStartSize(2.0f);
    ps.SetStartColor(c_Red);
    return ps;
}

class ParticleDrawing : public WindowFixture {};

}  // namespace

// Three particles at half their lives: one as born, one fading out, one shrinking to half its
// size. The fading one's middle shows half the red of the steady one; the shrinking one's middle
// is as red as the steady one's, but 0.6 from the middle (inside both dots) it is much darker,
// being nearer its own edge.
TEST_F(ParticleDrawing, EachParticleIsDrawnAtTheSizeAndAlphaOfItsAge) {
    const glm::vec3 steady{-2.2f, 0.0f, 0.0f}, faded{0.0f, 0.0f, 0.0f}, shrunk{2.2f, 0.0f, 0.0f};
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        AddStillParticle(scene, steady);
        AddStillParticle(scene, faded).SetAlphaOverLifetime(engine::AnimationCurve::Linear(0, 1, 1, 0));
        AddStillParticle(scene, shrunk).SetSizeOverLifetime(engine::AnimationCurve::Linear(0, 1, 1, 0.5f));
    });
    OpenWindow();
    RunFrames(31);  // born in the first frame, half a second old in the last

    const int steadyMiddle = PixelOfWorld(steady).r;
    ASSERT_GT(steadyMiddle, 150) << PixelOfWorld(steady);
    const float fadedShare = static_cast<float>(PixelOfWorld(faded).r) / static_cast<float>(steadyMiddle);
    EXPECT_GT(fadedShare, 0.35f);
    EXPECT_LT(fadedShare, 0.65f);
    EXPECT_GT(PixelOfWorld(shrunk).r, steadyMiddle * 0.85f) << PixelOfWorld(shrunk);

    const glm::vec3 aside{0.6f, 0.0f, 0.0f};
    const int steadyAside = PixelOfWorld(steady + aside).r;
    const int shrunkAside = PixelOfWorld(shrunk + aside).r;
    EXPECT_GT(steadyAside, 25) << PixelOfWorld(steady + aside);
    EXPECT_GT(steadyAside, 2 * shrunkAside) << "steady " << steadyAside << ", shrunk " << shrunkAside;
}

}  // namespace frontend::testing
