/*
 * Drives the UI event system as a player would: fixture helpers feed pointer moves, presses and
 * releases to the input and run a frame, then the tests read which buttons were clicked and what
 * state they show. Buttons from the fixture add their name to a shared list when clicked and log
 * each state transition. The screen mapping and pointer kind are static, so the fixture resets
 * both before and after each test to keep one test's choice out of the next. At the reset scale of
 * 1, screen and canvas coordinates agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using State = Selectable::SelectionState;

namespace {

constexpr float c_Frame = 1.0f / 60.0f;

// A button that writes down every state it is shown in.
class SpyButton : public Button {
public:
    std::vector<State> states;
    std::vector<bool> instants;

protected:
    void DoStateTransition(State state, bool instant) override {
        // The base goes first so that the real transition, tint included, still takes place. State
        // and flag are then logged together, repeats too, so both lists keep the same length.
        Button::DoStateTransition(state, instant);
        states.push_back(state);
        instants.push_back(instant);
    }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventSystem::SetScreenMapping(1.0f);
        EventSystem::SetPointerKind(EventSystem::PointerKind::Mouse);
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        EventSystem::SetScreenMapping(1.0f);
        EventSystem::SetPointerKind(EventSystem::PointerKind::Mouse);
    }
    Scene& scene() { return *engine.ActiveScene(); }
    RectTransform* MakeCanvas(const char* name, int sortOrder) {
        RectTransform& rect = RectTransform::Create(scene(), name);
        rect.GetGameObject().AddComponent<Canvas>(Canvas::RenderMode::ScreenSpace, sortOrder);
        return &rect;
    }
    // A 200 x 100 button centred at `centre` on the canvas.
    SpyButton& MakeButton(const char* name, vec2 centre, RectTransform* parent = nullptr) {
        RectTransform& rect = RectTransform::Create(scene(), name, &(parent ? parent : canvas)->GetTransform());
        rect.Place({0, 0}, centre, {200, 100});
        // With the pivot in the middle, the anchored position names the centre: a button at {540,
        // 400} covers x 440 to 640 and y 350 to 450.
        rect.SetPivot({0.5f, 0.5f});
        rect.GetGameObject().AddComponent<Image>();
        auto& button = rect.GetGameObject().AddComponent<SpyButton>();
        // The name is captured as a pointer, so callers must pass text that outlives the button,
        // as string literals do.
        button.OnClick().AddListener("Counter", "Count", [this, name] { clicks.push_back(name); });
        return button;
    }
    void Move(vec2 p) {
        engine.GetInput().Feed().MovePointer(p);
        engine.RunFrame(c_Frame);
    }
    void Press(vec2 p) {
        engine.GetInput().Feed().PressPointer(p);
        engine.RunFrame(c_Frame);
    }
    void Release(vec2 p) {
        engine.GetInput().Feed().MovePointer(p);
        // The release carries no position of its own, which is why the pointer is moved first to
        // where it should go up.
        engine.GetInput().Feed().ReleasePointer();
        engine.RunFrame(c_Frame);
    }
    void Tap(vec2 p) {
        Press(p);
        Release(p);
    }
    EventSystem& events() { return scene().GetSystem<EventSystem>(); }

    Engine engine;
    RectTransform* canvas = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(EventSystemTest, MousePointerWalksAButtonThroughItsStates) {
    SpyButton& button = MakeButton("Play", {540, 400});
    engine.RunFrame(c_Frame);
    button.states.clear();

    Move({540, 400});
    EXPECT_EQ(button.EvaluateSelectionState(), State::Highlighted);
    Press({540, 400});
    EXPECT_EQ(button.EvaluateSelectionState(), State::Pressed);
    EXPECT_TRUE(clicks.empty());
    Release({540, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    // the press selected it; it shows Selected until the pointer goes down elsewhere
    EXPECT_EQ(button.EvaluateSelectionState(), State::Selected);
    Move({100, 1800});
    EXPECT_EQ(button.EvaluateSelectionState(), State::Selected);
    Tap({100, 1800});
    EXPECT_EQ(button.EvaluateSelectionState(), State::Normal);
    // Repeats are not filtered out: Selected is logged twice running although the state shown
    // stays the same, and Normal comes only with the tap on empty space.
    EXPECT_EQ(button.states, (std::vector<State>{State::Highlighted, State::Pressed, State::Selected, State::Selected,
                                                 State::Normal}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOverTheSameButton) {
    MakeButton("A", {300, 400});
    MakeButton("B", {800, 400});
    Press({300, 400});
    Release({800, 400});  // dragged off onto another button
    Press({540, 1500});   // down on nothing
    Release({300, 400});
    EXPECT_TRUE(clicks.empty());
    Tap({800, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(EventSystemTest, PressedStateHoldsWhileTheFingerSlidesOff) {
    SpyButton& button = MakeButton("A", {300, 400});
    Press({300, 400});
    Move({700, 900});
    EXPECT_EQ(button.EvaluateSelectionState(), State::Pressed);
    EXPECT_FALSE(button.IsPointerInside());
    Release({700, 900});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, TopmostElementTakesThePointer) {
    // overlapping siblings: the later one is drawn over the earlier
    MakeButton("Under", {540, 400});
    MakeButton("Over", {560, 400});
    // {550, 400} lies inside both buttons, x 440 to 640 and 460 to 660, so only the stacking order
    // decides.
    Tap({550, 400});
    // a canvas with a higher sort order is over one made later with a lower order
    RectTransform* popup = MakeCanvas("Popup", 10);
    MakeButton("Popup", {540, 1000}, popup);
    MakeButton("Behind", {540, 1000}, MakeCanvas("Hud", 0));
    Tap({540, 1000});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Popup"}));
}

TEST_F(EventSystemTest, GraphicsBlockOrLetThroughByRaycastTarget) {
    MakeButton("Button", {540, 400});
    RectTransform& overlay = RectTransform::Create(scene(), "Overlay", &canvas->GetTransform());
    overlay.Stretch();
    Image& image = overlay.GetGameObject().AddComponent<Image>();
    // The stretched image has no click handler, yet as a raycast target it takes the pointer: the
    // button gets nothing while IsPointerOverElement is true.
    Tap({540, 400});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events().IsPointerOverElement());
    image.SetRaycastTarget(false);
    Tap({540, 400});
    EXPECT_EQ(clicks.size(), 1u);
    overlay.GetGameObject().SetActive(false);
    Tap({540, 1500});
    EXPECT_FALSE(events().IsPointerOverElement());
}

TEST_F(EventSystemTest, ClickOnAChildLabelReachesItsButton) {
    SpyButton& button = MakeButton("Shop", {540, 400});
    RectTransform& label = RectTransform::Create(scene(), "Label", &button.GetTransform());
    label.Stretch();
    label.GetGameObject().AddComponent<TextLabel>("SHOP");
    Tap({540, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Shop"}));
}

TEST_F(EventSystemTest, NotInteractableShowsDisabledAndDoesNotClick) {
    SpyButton& button = MakeButton("Buy", {540, 400});
    button.SetInteractable(false);
    EXPECT_EQ(button.states.back(), State::Disabled);
    Tap({540, 400});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button.EvaluateSelectionState(), State::Disabled);
    button.SetInteractable(true);
    // The change shows at once, without a frame. The check asks only for something other than
    // Disabled, because the pointer still rests on the button and may give it a state other than
    // Normal.
    EXPECT_NE(button.states.back(), State::Disabled);
    Tap({540, 400});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, InactiveOrDisabledButtonsTakeNothing) {
    SpyButton& button = MakeButton("Gone", {540, 400});
    button.GetGameObject().SetActive(false);
    Tap({540, 400});
    button.GetGameObject().SetActive(true);
    // The object is active again by now, so what stops the second tap is the component's own
    // enabled flag.
    button.SetEnabled(false);
    Tap({540, 400});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, TouchHasNoHoverBetweenTouches) {
    EventSystem::SetPointerKind(EventSystem::PointerKind::Touch);
    SpyButton& button = MakeButton("Play", {540, 400});
    // With a mouse the same move shows Highlighted. For touch, hover must begin with the press and
    // be gone again after the release.
    Move({540, 400});
    EXPECT_EQ(button.EvaluateSelectionState(), State::Normal);
    Press({540, 400});
    EXPECT_EQ(button.EvaluateSelectionState(), State::Pressed);
    Release({540, 400});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(button.IsPointerInside());
    EXPECT_EQ(events().Hovered(), nullptr);
}

TEST_F(EventSystemTest, TapWithinOneFrameStillClicks) {
    MakeButton("Quick", {540, 400});
    // Both events are fed before the one frame, so the press must survive until that frame is
    // processed; looking only at the final pointer state would find it up and lose the click.
    engine.GetInput().Feed().PressPointer({540, 400});
    engine.GetInput().Feed().ReleasePointer();
    engine.RunFrame(c_Frame);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, ScreenPixelsMapToTheCanvas) {
    MakeButton("Corner", {100, 100});
    // a 540 x 960 window shows the canvas at half size
    EventSystem::FitScreen({540, 960});
    EXPECT_FLOAT_EQ(EventSystem::ScaleFactor(), 0.5f);
    // Pixels are divided by the scale: 50 / 0.5 = 100 on both axes, the button's centre.
    Tap({50, 50});
    EXPECT_EQ(clicks.size(), 1u);
    // a wider window leaves bars at the sides
    EventSystem::FitScreen({1440, 1920});
    // The smaller scale wins: 1440 / 1080 is 1.33 but 1920 / 1920 is 1. The canvas then takes 1080
    // of the 1440 pixels and leaves (1440 - 1080) / 2 = 180 on each side, so screen x 280 is
    // canvas x 100.
    EXPECT_EQ(EventSystem::ScreenOffset(), vec2(180, 0));
    EXPECT_EQ(EventSystem::ScreenToCanvas({280, 100}), vec2(100, 100));
    Tap({280, 100});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, ListenersKeepTheirNamesAndGoneTargetsAreSkipped) {
    SpyButton& button = MakeButton("Menu", {540, 400});
    GameObject& menu = scene().CreateObject("MenuController");
    auto& target = menu.AddComponent<RectTransform>();
    int calls = 0;
    button.OnClick().AddListener(&target, "StartGame", [&calls] { ++calls; });
    const auto& listener = button.OnClick().Listeners().back();
    EXPECT_EQ(listener.targetName, "MenuController");
    EXPECT_EQ(listener.methodName, "StartGame");
    button.Press();
    EXPECT_EQ(calls, 1);
    // Once the target is gone its listener is passed over and calls stays at 1. The Counter
    // listener was added with a plain name instead of an object, so it runs both times and brings
    // clicks to 2.
    scene().Destroy(&menu);
    engine.RunFrame(c_Frame);
    button.Press();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    RectTransform& rect = RectTransform::Create(scene(), "Sound", &canvas->GetTransform());
    rect.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    rect.GetGameObject().AddComponent<Image>();
    auto& toggle = rect.GetGameObject().AddComponent<Toggle>(true);
    RectTransform& mark = RectTransform::Create(scene(), "Check", &rect.GetTransform());
    auto& check = mark.GetGameObject().AddComponent<Image>("check");
    // The mark is a child of the toggle; not being a raycast target, it leaves the pointer to the
    // toggle's own image.
    check.SetRaycastTarget(false);
    toggle.SetCheckmark(&check);
    std::vector<bool> values;
    toggle.OnValueChanged().Subscribe([&values](bool on) { values.push_back(on); });

    Tap({540, 960});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    Tap({540, 960});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    // Neither call reports: the first changes the value silently and the second finds it already
    // false, so the log holds just the two taps.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

TEST_F(EventSystemTest, TintFadesUnlessInstant) {
    SpyButton& button = MakeButton("Tint", {540, 400});
    Image* image = button.GetComponent<Image>();
    ASSERT_EQ(button.TargetGraphic(), image);
    Press({540, 400});
    // a 0.1 s fade towards the pressed colour has only begun
    EXPECT_GT(image->Tint().x, 0.78f);
    // The press ran one frame, a sixth of the 0.1 s fade; eight more make 9 frames or 0.15 s,
    // enough to finish it.
    engine.RunFrames(8, c_Frame);
    EXPECT_NEAR(image->Tint().x, 0.78f, 1e-4f);
    button.SetEnabled(false);
    EXPECT_EQ(image->Tint(), vec4(1.0f));
}

TEST_F(EventSystemTest, ButtonMadeBeforeItsImageStillTintsIt) {
    RectTransform& rect = RectTransform::Create(scene(), "Late", &canvas->GetTransform());
    rect.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    auto& button = rect.GetGameObject().AddComponent<SpyButton>();
    Image& image = rect.GetGameObject().AddComponent<Image>();
    // No image existed when the button was added, so the target graphic has to be found
    // afterwards.
    EXPECT_EQ(button.TargetGraphic(), &image);
    button.SetInteractable(false);
    engine.RunFrames(10, c_Frame);
    EXPECT_NEAR(image.Tint().w, 0.5f, 1e-4f);
    // a target set to none means no tint at all
    button.SetTargetGraphic(nullptr);
    button.SetInteractable(true);
    engine.RunFrames(10, c_Frame);
    EXPECT_NEAR(image.Tint().w, 0.5f, 1e-4f);
}
