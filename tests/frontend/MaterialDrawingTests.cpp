/*
 * Draws small scenes in a real window and judges them by the pixels read back. The order is the
 * same throughout: load the scene, open the window, change a material or emit particles, run
 * frames, then read; a change shows only in frames run after it. Looks are tested by the colour of
 * one point, movement by comparing whole frames while time is paused. The last test draws nothing
 * it looks at and uses the window only for its GL context.
 */
#include <functional>

#include "engine/core/Log.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/TextLabel3D.h"
#include "frontend/ShaderProgram.h"
#include "frontend/ShaderSources.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

// Each colour is strong where the other is weak, so the red and green channels of a pixel tell how
// much of the model and how much of the ground it shows.
constexpr glm::vec4 c_Green{0.2f, 0.9f, 0.2f, 1.0f};
constexpr glm::vec4 c_Red{0.9f, 0.1f, 0.1f, 1.0f};

// A red unit cube on green ground, seen from above and behind.
class MaterialDrawing : public WindowFixture {
protected:
    // The default position lifts the unit cube by half its height, so it stands on the ground with
    // its top at y = 1, the point Top() reads. A mesh whose foot is at its own origin needs a
    // height of 0 instead.
    void Build(const std::string& mesh = "Cube", glm::vec3 position = {0.0f, 0.5f, 0.0f}) {
        LoadScene([&](engine::Scene& scene) {
            AddCamera(scene, {0.0f, 4.0f, -4.0f}, {0.0f, 0.5f, 0.0f});
            AddGround(scene, c_Green);
            model_ = &AddMesh(scene, "Model", mesh, c_Red, position);
        });
        OpenWindow();
    }
    // Only valid once Build has run, since model_ is null until then. It gives the material the
    // renderer draws with, so a write shows in the next frames.
    engine::Material& Material() { return *model_->GetComponent<engine::Renderer>()->GetMaterial(); }
    // The cube's top face, which the sun lights fully.
    Rgb Top() const { return PixelOfWorld({0.0f, 1.0f, 0.0f}); }

    engine::GameObject* model_ = nullptr;
};

// One look: set writes the properties, and expect judges the colour of the cube's top after two
// frames. The bounds are ranges because lighting and blending do not give one exact value.
struct LookCase {
    const char* name;
    std::function<void(engine::Material&)> set;
    std::function<bool(Rgb)> expect;
};

class MaterialLooks : public MaterialDrawing, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MaterialLooks, ThePropertiesTheGameWritesShow) {
    Build();
    GetParam().set(Material());
    RunFrames(2);
    EXPECT_TRUE(GetParam().expect(Top())) << Top();
}

// The half cases are plain averages. Red's green channel is about 25, so half way to white it is
// (25 + 255) / 2 = 140, inside 100 to 170. Half faded over the ground, red is about (230 + 50) / 2
// = 140 and green (25 + 225) / 2 = 125. FlashBeyondFull has the same bounds as FullFlash, so an
// opacity above 1 must look like 1. ClearColour fades through the colour's own alpha, leaving
// _alpha alone.
INSTANTIATE_TEST_SUITE_P(
    Properties, MaterialLooks,
    ::testing::Values(
        LookCase{"Plain", [](engine::Material&) {}, [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }},
        LookCase{"FullFlash", [](engine::Material& m) { m.SetFloat("_damageOpacity", 1.0f); },
                 [](Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }},
        LookCase{"FlashBeyondFull", [](engine::Material& m) { m.SetFloat("_damageOpacity", 2.5f); },
                 [](Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }},
        LookCase{"HalfFlash", [](engine::Material& m) { m.SetFloat("_damageOpacity", 0.5f); },
                 [](Rgb c) { return c.r > 200 && c.g > 100 && c.g < 170; }},
        // the ground shows through (its own green is about rgb(50, 225, 50))
        LookCase{"FadedOut", [](engine::Material& m) { m.SetFloat("_alpha", 0.0f); },
                 [](Rgb c) { return c.g > 180 && c.r < 80; }},
        LookCase{"HalfFaded", [](engine::Material& m) { m.SetFloat("_alpha", 0.5f); },
                 [](Rgb c) { return c.r > 110 && c.r < 170 && c.g > 95 && c.g < 160 && c.b < 70; }},
        LookCase{"ClearColour", [](engine::Material& m) { m.SetColor({0.9f, 0.1f, 0.1f, 0.0f}); },
                 [](Rgb c) { return c.g > 180 && c.r < 80; }}),
    [](const auto& info) { return info.param.name; });

// Time stands still while the application is paused, so two frames differ only by what the test
// changed.
TEST_F(MaterialDrawing, HitShakeAndFlamePhaseMoveTheModel) {
    Build("Firespire", {0.0f, 0.0f, 0.0f});
    RunFrames(5);
    engine_->SetApplicationPaused(true);
    const ImageRgba still = RunFrames(1);
    // The rest of the test leans on this: if two untouched frames differed, the differences below
    // would prove nothing.
    EXPECT_EQ(RunFrames(1).pixels, still.pixels) << "nothing moves while time stands still";

    Material().SetFloat("_hitShake", 1.0f);
    EXPECT_NE(RunFrames(1).pixels, still.pixels) << "a hit shakes the model";
    Material().SetFloat("_hitShake", 0.0f);
    // Back at zero the picture must match to the last byte, so the shake depends on the property's
    // present value and leaves nothing behind. The flame phase below is held to the same.
    EXPECT_EQ(RunFrames(1).pixels, still.pixels);

    Material().SetFloat("_addOffsetY", 0.5f);
    EXPECT_NE(RunFrames(1).pixels, still.pixels) << "another phase, another flame";
    Material().SetFloat("_addOffsetY", 0.0f);
    EXPECT_EQ(RunFrames(1).pixels, still.pixels);
}

TEST_F(MaterialDrawing, AnUnknownMeshIsAMagentaCubeWithOneWarning) {
    // Created before the scene is loaded, so the warning is caught whether it comes at loading, at
    // opening the window or at the first draw.
    engine::LogCapture log;
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 4.0f, -4.0f}, {0.0f, 0.5f, 0.0f});
        AddGround(scene, c_Green);
        AddMesh(scene, "A", "NoSuchMesh", glm::vec4(1.0f), {-0.6f, 0.0f, 0.0f});
        AddMesh(scene, "B", "NoSuchMesh", glm::vec4(1.0f), {0.6f, 0.0f, 0.0f});
    });
    OpenWindow();
    RunFrames(3);
    // Two objects ask for the same missing mesh and three frames are run, so a count of one means
    // the warning comes once per name, not per object or per frame.
    EXPECT_EQ(log.Count("'NoSuchMesh'"), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NoSuchMesh"));
    for (float x : {-0.6f, 0.6f}) EXPECT_TRUE(PixelOfWorld({x, 0.25f, 0.0f}).Near({255, 0, 255}, 10)) << PixelOfWorld({x, 0.25f, 0.0f});
}

TEST_F(MaterialDrawing, ParticlesAndLabelsAreDrawnWhereTheirObjectsAre) {
    engine::ParticleSystem* particles = nullptr;
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 4.0f, -4.0f}, {0.0f, 0.5f, 0.0f});
        AddGround(scene, c_Green);
        engine::GameObject& effect = scene.CreateObject("Effect");
        effect.GetTransform().SetPosition({-1.0f, 0.5f, 0.0f});
        particles = &effect.AddComponent<engine::ParticleSystem>();
        // Nothing is left to chance: no particles before Emit, no speed to carry them away from
        // the object, and a lifetime of ten seconds that far outlasts the few frames run.
        particles->SetPlayOnAwake(false);
        particles->SetStartSpeed(0.0f);
        particles->SetStartSize(0.8f);
        particles->SetStartLifetime(10.0f);
        particles->SetStartColor({1.0f, 0.1f, 0.9f, 1.0f});
        engine::GameObject& number = scene.CreateObject("Number");
        number.GetTransform().SetPosition({1.0f, 0.5f, 0.0f});
        auto& label = number.AddComponent<engine::TextLabel3D>("8");
        label.SetFontSize(1.0f);
        label.SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    });
    OpenWindow();
    RunFrames(1);
    particles->Emit(20);
    RunFrames(2);
    const Rgb puff = PixelOfWorld({-1.0f, 0.5f, 0.0f});
    // Green has to stay below 90 because the ground behind is bright green; a puff that is missing
    // or too thin would let it through.
    EXPECT_TRUE(puff.r > 150 && puff.b > 130 && puff.g < 90) << puff;
    int yellow = 0;
    const glm::vec2 at = ScreenOf({1.0f, 0.5f, 0.0f});
    // The strokes of a digit are thin and their exact place depends on the font, so a box around
    // the object is searched in steps of 3 instead of reading one pixel. The ground cannot be
    // counted as yellow, since its red is far below 200.
    for (int dx = -60; dx <= 60; dx += 3)
        for (int dy = -80; dy <= 80; dy += 3) {
            const Rgb c = PixelAtReference(at + glm::vec2(dx, dy));
            yellow += c.r > 200 && c.g > 200 && c.b < 80;
        }
    EXPECT_GT(yellow, 10) << "no label text around its object";
}

TEST_F(WindowFixture, TheShadersAlsoBuildAsOpenGLES3) {
    // The scene is empty because only the GL context that comes with the window is needed; shaders
    // can't be compiled without one.
    LoadScene([](engine::Scene&) {});
    OpenWindow();
    GLint major = 0, minor = 0;
    gl::GetIntegerv(GL_MAJOR_VERSION, &major);
    gl::GetIntegerv(GL_MINOR_VERSION, &minor);
    // Desktop GL accepts ES 3.00 shaders from version 4.3 on. The two numbers are joined for the
    // comparison, so 3.3 becomes 33 and is skipped while 4.3 becomes 43 and runs.
    if (major * 10 + minor < 43) GTEST_SKIP() << "this context can't compile ES 3.00 shaders";
    engine::LogCapture log;
    ShaderProgram mesh, sprite;
    EXPECT_TRUE(mesh.Build("mesh", GLDialect::ES300, shaders::c_MeshVertex, shaders::c_MeshFragment,
                           shaders::MeshAttributes()));
    EXPECT_TRUE(sprite.Build("sprite", GLDialect::ES300, shaders::c_SpriteVertex, shaders::c_SpriteFragment,
                             shaders::SpriteAttributes()));
    // Any line logged while building is a failure, even when both programs built, and its text
    // goes into the test's output. The capture starts after the window is open, so messages from
    // opening it do not count.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace frontend::testing
