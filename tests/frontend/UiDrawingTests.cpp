/*
 * Builds interface elements in code, draws them, and checks both their pixels and their answer to
 * mouse events. Clicks are pushed as SDL events at reference points, so they pass through the
 * window mapping and the engine's event handling before a listener or toggle changes. Colours are
 * compared with a tolerance, and frames are run between an action and its check so that input,
 * fades and drawing can catch up.
 */
#include <SDL2/SDL.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

constexpr glm::vec4 c_ButtonColor{0.9f, 0.6f, 0.1f, 1.0f};

class UiDrawing : public WindowFixture {
protected:
    engine::RectTransform& AddCanvas(engine::Scene& scene) {
        engine::RectTransform& canvas = engine::RectTransform::Create(scene, "Canvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        return canvas;
    }
    // Takes the centre in canvas units from the lower left corner and hands Place the element's
    // own lower left corner. A centre of (540, 700) with size (400, 200) gives (340, 600).
    engine::RectTransform& AddElement(engine::Scene& scene, engine::RectTransform& parent, glm::vec2 center, glm::vec2 size) {
        engine::RectTransform& rect = engine::RectTransform::Create(scene, "Element", &parent.GetTransform());
        rect.Place({0.0f, 0.0f}, center - size * 0.5f, size);
        return rect;
    }
};

TEST_F(UiDrawing, AButtonShowsItsPressAndIsClickedThroughTheEventSystem) {
    engine::Button* button = nullptr;
    const glm::vec2 center{540.0f, 700.0f};
    LoadScene([&](engine::Scene& scene) {
        engine::RectTransform& canvas = AddCanvas(scene);
        engine::RectTransform& rect = AddElement(scene, canvas, center, {400.0f, 200.0f});
        rect.GetGameObject().AddComponent<engine::Image>().SetColor(c_ButtonColor);
        button = &rect.GetGameObject().AddComponent<engine::Button>();
    });
    int clicks = 0;
    // The listener captures a local by reference, so clicks must outlive every frame run in this
    // test.
    button->OnClick().AddListener([&] { ++clicks; });
    OpenWindow(600, 900);  // bars above and below: the mapping must still find the button
    RunFrames(2);
    const Rgb normal = PixelAtReference(center);
    EXPECT_TRUE(normal.Near(Rgb::Of(glm::vec3(c_ButtonColor)), 6)) << normal;

    PushMouse(*runner_, SDL_MOUSEBUTTONDOWN, center);
    RunFrames(20);  // past the tint's fade
    // The press alone must not count; the click comes with the release.
    EXPECT_EQ(clicks, 0);
    const Rgb pressed = PixelAtReference(center);
    // The pressed tint multiplies the colour by 0.78: (0.9, 0.6, 0.1) becomes about (179, 119, 20)
    // out of 255, against (230, 153, 26) at rest. The gap is far wider than the tolerance of 6.
    EXPECT_TRUE(pressed.Near(Rgb::Of(glm::vec3(c_ButtonColor) * 0.78f), 6)) << "pressed tint: " << pressed;

    PushMouse(*runner_, SDL_MOUSEBUTTONUP, center);
    RunFrames(2);
    EXPECT_EQ(clicks, 1);

    // a press and release off the button clicks nothing
    PushMouse(*runner_, SDL_MOUSEBUTTONDOWN, {100.0f, 100.0f});
    RunFrames(1);
    PushMouse(*runner_, SDL_MOUSEBUTTONUP, {100.0f, 100.0f});
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawing, AToggleFlipsOnAClick) {
    engine::Toggle* toggle = nullptr;
    const glm::vec2 center{300.0f, 1500.0f};
    LoadScene([&](engine::Scene& scene) {
        engine::RectTransform& canvas = AddCanvas(scene);
        engine::RectTransform& rect = AddElement(scene, canvas, center, {160.0f, 160.0f});
        rect.GetGameObject().AddComponent<engine::Image>();
        toggle = &rect.GetGameObject().AddComponent<engine::Toggle>(false);
    });
    OpenWindow();
    RunFrames(1);
    PushMouse(*runner_, SDL_MOUSEBUTTONDOWN, center);
    // A frame between press and release lets the toggle meet them as two separate steps.
    RunFrames(1);
    PushMouse(*runner_, SDL_MOUSEBUTTONUP, center);
    RunFrames(1);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(UiDrawing, ImagesShowTheirFill) {
    engine::Image* image = nullptr;
    engine::RectTransform* rect = nullptr;
    LoadScene([&](engine::Scene& scene) {
        engine::RectTransform& canvas = AddCanvas(scene);
        rect = &AddElement(scene, canvas, {540.0f, 960.0f}, {600.0f, 600.0f});
        image = &rect->GetGameObject().AddComponent<engine::Image>("Circle");
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        image->SetFillMethod(engine::Image::FillMethod::Radial);
        image->SetFillAmount(0.25f);
    });
    OpenWindow();
    RunFrames(2);
    const Rgb background = PixelAtReference({100.0f, 100.0f});
    // The background sample at (100, 100) lies outside the image's square, which spans 240 to 840
    // across and 660 to 1260 up. The points 120 units off each way are about 170 from the centre,
    // well inside the circle's radius of 300, so only the fill can hide them.
    auto shown = [&](glm::vec2 p) { return !PixelAtReference(p).Near(background, 10); };
    // a quarter from the top, clockwise: the upper right quarter of the circle
    EXPECT_TRUE(shown({540.0f + 120.0f, 960.0f + 120.0f}));
    // The upper left would show if the fill ran anticlockwise, and the lower right if it went past
    // a quarter.
    EXPECT_FALSE(shown({540.0f - 120.0f, 960.0f + 120.0f}));
    EXPECT_FALSE(shown({540.0f + 120.0f, 960.0f - 120.0f}));
    // the circle's picture leaves the square's corner clear
    EXPECT_FALSE(shown({540.0f + 290.0f, 960.0f + 290.0f}));

    // Changed on the live component after it was drawn, so the next frame must pick up the new
    // fill. Half of it ends at x = 540, and the two samples lie on either side of that line in the
    // same row.
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    RunFrames(1);
    EXPECT_TRUE(shown({540.0f - 120.0f, 960.0f - 120.0f}));
    EXPECT_FALSE(shown({540.0f + 120.0f, 960.0f - 120.0f}));
}

TEST_F(UiDrawing, AWorldSpacePanelIsSeenThroughTheCamera) {
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 3.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
        engine::RectTransform& canvas = engine::RectTransform::Create(scene, "Bar");
        canvas.GetGameObject().AddComponent<engine::Canvas>(engine::Canvas::RenderMode::WorldSpace);
        canvas.SetSizeDelta({200.0f, 40.0f});
        canvas.GetTransform().SetPosition({1.0f, 1.5f, 0.0f});
        canvas.GetTransform().SetLocalScale(glm::vec3(0.01f));  // 2 x 0.4 in the world
        canvas.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        engine::RectTransform& fill = engine::RectTransform::Create(scene, "Fill", &canvas.GetTransform());
        fill.Stretch();
        fill.GetGameObject().AddComponent<engine::Image>().SetColor({0.1f, 0.9f, 0.1f, 1.0f});
    });
    OpenWindow();
    RunFrames(2);
    // The fill's 0.1 and 0.9 come to about 26 and 230 out of 255, so the panel is expected in its
    // own colour, without shading.
    EXPECT_TRUE(PixelOfWorld({1.0f, 1.5f, 0.0f}).Near({26, 230, 26}, 8)) << PixelOfWorld({1.0f, 1.5f, 0.0f});
    // Half a unit above the canvas's position, more than its whole height of 0.4, so the panel
    // cannot reach this point.
    EXPECT_FALSE(PixelOfWorld({1.0f, 2.0f, 0.0f}).Near({26, 230, 26}, 8));
}

}  // namespace
}  // namespace frontend::testing
