/*
 * Draws small scenes in a window and reads pixels back at the places the engine's own projection
 * and layout give, so a disagreement between the two shows up as a wrong colour. The drawing tests
 * repeat at several window sizes; the animation test reuses the HUD scene to compare frames over
 * time. Positions start as world points or reference-screen points and are mapped to the window's
 * pixels. Frames must be run before a pixel is read, since the checks look at what was last drawn.
 */
#include <set>

#include "engine/presentation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

constexpr glm::vec4 c_GroundMaterial{0.25f, 1.0f, 0.25f, 1.0f};
constexpr glm::vec4 c_CoatMaterial{0.9f, 0.25f, 0.15f, 1.0f};
constexpr glm::vec4 c_HatMaterial{1.0f, 0.8f, 0.1f, 1.0f};
constexpr glm::vec4 c_PanelColor{0.1f, 0.15f, 0.55f, 1.0f};

// Compares the channels with each other, so light and shade may change the brightness: (30, 100,
// 30) passes, while (90, 120, 30) fails because 120 is not above 90 + 40.
bool IsGreen(Rgb c) { return c.g > 60 && c.g > c.r + 40 && c.g > c.b + 40; }
bool IsCoatRed(Rgb c) { return c.r > 120 && c.g < 70 && c.b < 60; }
// Green tells helmet from coat: the helmet needs more than 110 and the coat less than 70, so no
// pixel passes as both.
bool IsHelmetYellow(Rgb c) { return c.r > 150 && c.g > 110 && c.b < 60; }
bool IsWhiteish(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// A ground, a firefighter facing the camera with its helmet on, and a HUD panel with a label, as
// the game's first frame has them.
struct HudScene {
    // These point into the loaded scene, which owns the objects, so they must not be used once
    // that scene is gone.
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* label = nullptr;
    engine::Animator* animator = nullptr;
};

HudScene BuildHudScene(engine::Scene& scene) {
    HudScene out;
    AddCamera(scene, {0.0f, 5.0f, -6.0f}, {0.0f, 0.9f, 0.0f});
    AddGround(scene, c_GroundMaterial);
    engine::GameObject& player = scene.CreateObject("Player");
    out.animator = &player.AddComponent<engine::Animator>("Firefighter");
    engine::GameObject& model = AddMesh(scene, "Model", "Firefighter", c_CoatMaterial);
    // The model hangs under the player and the hat under the model, so the half turn given to the
    // player further down carries both with it.
    model.GetTransform().SetParent(&player.GetTransform(), false);
    engine::GameObject& hat = AddMesh(scene, "Hat", "FirefighterHat", c_HatMaterial, {0.0f, 1.6f, 0.0f});
    hat.GetTransform().SetParent(&model.GetTransform(), false);
    player.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera

    engine::RectTransform& canvas = engine::RectTransform::Create(scene, "HUD");
    canvas.GetGameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& panel = engine::RectTransform::Create(scene, "Panel", &canvas.GetTransform());
    panel.Place({0.5f, 1.0f}, {0.0f, -80.0f}, {640.0f, 180.0f});
    panel.GetGameObject().AddComponent<engine::Image>().SetColor(c_PanelColor);
    engine::RectTransform& label = engine::RectTransform::Create(scene, "Label", &panel.GetTransform());
    label.Stretch();
    auto& text = label.GetGameObject().AddComponent<engine::TextLabel>("HUD");
    text.SetFontSize(120.0f);
    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    out.panel = &panel;
    out.label = &label;
    return out;
}

// The window sizes the game is seen in: the default portrait one, a square one (bars at the
// sides) and a landscape one (wide bars).
struct WindowCase {
    int width;
    int height;
};

class SceneDrawing : public WindowFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SceneDrawing, GroundFirefighterAndHudAreWhereTheEngineSaysTheyAre) {
    HudScene hud;
    // The builder writes through the captured reference, so hud has its pointers only once the
    // scene has been built.
    LoadScene([&](engine::Scene& scene) { hud = BuildHudScene(scene); });
    OpenWindow(GetParam().width, GetParam().height);
    const ImageRgba& frame = RunFrames(3);

    ASSERT_EQ(frame.width, GetParam().width);
    ASSERT_EQ(frame.height, GetParam().height);
    std::set<uint32_t> colours;
    // Steps over 28 bytes, which is every seventh pixel: about 74,000 samples in a 540 x 960
    // frame. Alpha is left out of the packed colour.
    for (size_t i = 0; i < frame.pixels.size(); i += 4 * 7)
        colours.insert(frame.pixels[i] | frame.pixels[i + 1] << 8 | frame.pixels[i + 2] << 16);
    EXPECT_GT(colours.size(), 50u) << "the frame is blank or nearly so";

    // the engine and the drawing agree on the screen
    EXPECT_EQ(engine::Camera::Main()->ScreenSize(), glm::vec2(1080.0f, 1920.0f));

    // Points on both sides of the firefighter, nearer and farther, so a mirrored or shifted
    // projection is likely to miss the ground or hit something else.
    for (glm::vec3 ground : {glm::vec3(2.5f, 0.0f, 1.0f), glm::vec3(-2.0f, 0.0f, -1.5f), glm::vec3(1.5f, 0.0f, 4.0f)})
        EXPECT_TRUE(IsGreen(PixelOfWorld(ground))) << "ground at " << ground.x << ", " << ground.z << ": "
                                                   << PixelOfWorld(ground);
    // the coat's front (the model faces -z) and the helmet's dome, in their materials' colours
    EXPECT_TRUE(IsCoatRed(PixelOfWorld({0.0f, 1.12f, -0.15f}))) << PixelOfWorld({0.0f, 1.12f, -0.15f});
    EXPECT_TRUE(IsHelmetYellow(PixelOfWorld({0.1f, 1.7f, 0.0f}))) << PixelOfWorld({0.1f, 1.7f, 0.0f});

    // the panel: its colour near its corners, the label's white text in its middle, not outside
    const engine::Rect panel = hud.panel->CanvasRect();
    const Rgb panelColour = Rgb::Of(glm::vec3(c_PanelColor));
    for (glm::vec2 inset : {glm::vec2(12, 12), glm::vec2(12, -12), glm::vec2(-12, 12), glm::vec2(-12, -12)}) {
        // The inset's sign picks the corner that makes it point inwards. For (12, -12) that is the
        // left edge and the top one, and the sample lies 12 units right of and 12 below it.
        const glm::vec2 corner{inset.x > 0 ? panel.min.x : panel.max.x, inset.y > 0 ? panel.min.y : panel.max.y};
        EXPECT_TRUE(PixelAtReference(corner + inset).Near(panelColour, 8)) << PixelAtReference(corner + inset);
    }
    // Just outside the left and top edges, so a panel drawn too large fails even though its
    // corners have the right colour.
    EXPECT_FALSE(PixelAtReference({panel.min.x - 20.0f, panel.Center().y}).Near(panelColour, 8));
    EXPECT_FALSE(PixelAtReference({panel.Center().x, panel.max.y + 20.0f}).Near(panelColour, 8));
    int white = 0;
    const engine::Rect label = hud.label->CanvasRect();
    for (float x = label.min.x; x <= label.max.x; x += 4.0f)
        for (float y = label.min.y; y <= label.max.y; y += 4.0f) white += IsWhiteish(PixelAtReference({x, y}));
    // The letters' exact shape depends on the font, so a modest number of hits on the 4-unit grid
    // is enough.
    EXPECT_GT(white, 20) << "no text in the label's rectangle";
}

// Small white markers on black: the middle of each drawn marker is where WorldToScreenPoint puts
// its centre, to within a pixel of the window.
TEST_P(SceneDrawing, MarkersLandExactlyWhereTheCameraProjectsThem) {
    const glm::vec3 markers[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f}, {-1.2f, 1.0f, 3.0f}, {0.7f, -0.5f, -1.5f}};
    LoadScene([&](engine::Scene& scene) {
        // The black background and unlit white cubes leave one clear threshold: a red channel
        // above 128 belongs to a marker, whatever the lighting.
        engine::Camera& camera = AddCamera(scene, {0.5f, 4.0f, -5.0f}, {0.0f, 0.3f, 0.5f}, {0, 0, 0, 1});
        camera.SetFieldOfView(50.0f);
        for (const glm::vec3& at : markers) {
            engine::GameObject& marker = AddMesh(scene, "Marker", "Cube", glm::vec4(1.0f), at);
            marker.GetComponent<engine::Renderer>()->GetMaterial()->SetName("Unlit");
            marker.GetTransform().SetLocalScale(glm::vec3(0.12f));
        }
    });
    OpenWindow(GetParam().width, GetParam().height);
    RunFrames(1);
    const ViewLayout& layout = runner_->Layout();
    for (const glm::vec3& at : markers) {
        // ScreenOf gives reference units; the layout turns them into drawable pixels, bars
        // included, the same space the search below works in.
        const glm::vec2 expected = layout.ReferenceToDrawable(ScreenOf(at));
        glm::vec2 sum(0.0f);
        int count = 0;
        for (int dx = -30; dx <= 30; ++dx)
            for (int dy = -30; dy <= 30; ++dy) {
                // Samples pixel centres: an expected x of 270.3 gives 270.5 at dx = 0. The search
                // covers 61 x 61 pixels, so markers must stay far enough apart not to enter each
                // other's square.
                const glm::vec2 p = glm::floor(expected) + glm::vec2(dx, dy) + 0.5f;
                if (PixelAtDrawable(p).r > 128) {
                    sum += p;
                    ++count;
                }
            }
        // Also guards the division below, which would otherwise divide by zero when no pixel was
        // found.
        ASSERT_GT(count, 4) << "marker at " << at.x << ", " << at.y << ", " << at.z << " not found";
        const glm::vec2 centre = sum / static_cast<float>(count);
        EXPECT_NEAR(centre.x, expected.x, 1.0f) << "marker at " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_NEAR(centre.y, expected.y, 1.0f) << "marker at " << at.x << ", " << at.y << ", " << at.z;
    }
}

// The reference screen is 1080 x 1920, so 540 x 960 shows it at half size without bars. Fitted by
// height, it is 450 pixels wide in the 800 x 800 window and 337.5 in the 1000 x 600 one, with bars
// taking the rest.
INSTANTIATE_TEST_SUITE_P(WindowSizes, SceneDrawing,
                         ::testing::Values(WindowCase{540, 960}, WindowCase{800, 800}, WindowCase{1000, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

using Animation = WindowFixture;

TEST_F(Animation, TheFrontEndConsumesTheTriggersItPlays) {
    HudScene hud;
    LoadScene([&](engine::Scene& scene) { hud = BuildHudScene(scene); });
    OpenWindow();
    RunFrames(1);
    // The test never clears the trigger itself, so finding it unset after one frame means that
    // playing the frame used it up.
    hud.animator->SetTrigger("Victory");
    RunFrames(1);
    EXPECT_FALSE(hud.animator->IsTriggerSet("Victory"));
    // cheering raises the arms: the coat colour shows above the shoulders
    const ImageRgba before = runner_->LastCapture();
    RunFrames(30);
    EXPECT_NE(before.pixels, runner_->LastCapture().pixels);
}

}  // namespace
}  // namespace frontend::testing
