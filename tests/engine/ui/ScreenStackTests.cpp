/*
 * Checks which canvases are drawn on top and which receive clicks as screens are shown, hidden,
 * deactivated and destroyed. A HUD with one button is the ground layer; tests stack screens over
 * it, each with a button at a height of its own, then tap every height and compare the names that
 * were clicked. Modal screens enter and leave the stack through Show and Hide, while some tests
 * push and pop a canvas directly. Draw order is read separately, from back to front, because a
 * covered canvas is still drawn.
 */
#include "engine/ui/ScreenStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/SceneFixture.h"

namespace {

using engine::Canvas;
using engine::ModalScreen;
using engine::RectTransform;
using engine::ScreenStack;
using engine::vec2;

class ScreenStackTest : public enginetest::SceneFixture {
protected:
    ScreenStackTest() {
        // These settings are static and so outlast a test; setting them here keeps a test from
        // depending on what ran before it.
        engine::EventSystem::SetScreenMapping(1.0f);
        engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Mouse);
        hud = &MakeCanvas("HUD", 0);
        MakeButton(*hud, "Pause", {540, 1800});
    }
    ~ScreenStackTest() override { engine::EventSystem::SetScreenMapping(1.0f); }

    Canvas& MakeCanvas(const char* name, int sortOrder) {
        RectTransform& rect = RectTransform::Create(scene(), name);
        return rect.GetGameObject().AddComponent<Canvas>(Canvas::RenderMode::ScreenSpace, sortOrder);
    }
    // A screen shown while its object is active; it starts hidden.
    ModalScreen& MakeScreen(const char* name, int sortOrder) {
        Canvas& canvas = MakeCanvas(name, sortOrder);
        // The object is switched off before the component is added, so that adding it does not
        // already show the screen.
        canvas.GetGameObject().SetActive(false);
        return canvas.GetGameObject().AddComponent<ModalScreen>();
    }
    // A 200 x 100 button centred at `centre` that writes its name down when clicked.
    void MakeButton(Canvas& canvas, const char* name, vec2 centre) {
        // The name is kept as a bare pointer in the click listener, so it has to outlive the
        // button; the tests pass string literals.
        RectTransform& rect = RectTransform::Create(scene(), name, &canvas.GetTransform());
        rect.Place({0, 0}, centre, {200, 100});
        // This must follow Place, which moves the pivot to the anchor. Otherwise `centre` would be
        // the button's bottom left corner.
        rect.SetPivot({0.5f, 0.5f});
        rect.GetGameObject().AddComponent<engine::Image>();
        rect.GetGameObject().AddComponent<engine::Button>().OnClick().AddListener([this, name] { clicks.push_back(name); });
    }
    // Taps every button of the test once and answers what was clicked.
    std::vector<std::string> TapAll() {
        clicks.clear();
        // The points are the centres of Pause, Card, Resume and Dismiss, in that order, so
        // expected names are listed from the top down. They lie at least 300 apart and buttons are
        // 100 high, so one tap cannot reach two of them.
        for (vec2 at : {vec2(540, 1800), vec2(540, 900), vec2(540, 600), vec2(540, 300)}) {
            engine.GetInput().Feed().PressPointer(at);
            // Press and release each get a frame of their own, so the button sees them one after
            // the other.
            Frame();
            engine.GetInput().Feed().ReleasePointer();
            Frame();
        }
        return clicks;
    }
    ScreenStack& stack() { return scene().GetSystem<ScreenStack>(); }
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (Canvas* canvas : Canvas::ActiveRootCanvases(scene())) names.push_back(canvas->GetGameObject().Name());
        return names;
    }

    Canvas* hud = nullptr;
    std::vector<std::string> clicks;
};

using Names = std::vector<std::string>;

TEST_F(ScreenStackTest, AShownScreenTakesThePointerFromWhatIsUnderItUntilItIsHidden) {
    // a low sort order: being pushed is what puts a screen on top
    ModalScreen& choice = MakeScreen("Choice", -5);
    Canvas& choiceCanvas = *choice.GetComponent<Canvas>();
    MakeButton(choiceCanvas, "Card", {540, 900});
    EXPECT_EQ(TapAll(), (Names{"Pause"}));

    choice.Show();
    EXPECT_TRUE(choice.IsShowing());
    EXPECT_EQ(stack().Top(), &choiceCanvas);
    // Pause is gone from the answer although Choice has nothing at that height: a shown screen
    // blocks the whole canvas beneath it, not just the parts it covers.
    EXPECT_EQ(TapAll(), (Names{"Card"}));
    EXPECT_EQ(DrawOrder(), (Names{"HUD", "Choice"}));

    choice.Hide();
    EXPECT_EQ(stack().Count(), 0u);
    EXPECT_EQ(TapAll(), (Names{"Pause"}));
    EXPECT_EQ(DrawOrder(), (Names{"HUD"}));
}

TEST_F(ScreenStackTest, ThePausePanelOverTheChoiceScreenAndBackDownTheStack) {
    ModalScreen& choice = MakeScreen("Choice", 10);
    MakeButton(*choice.GetComponent<Canvas>(), "Card", {540, 900});
    ModalScreen& pause = MakeScreen("PausePanel", 5);
    MakeButton(*pause.GetComponent<Canvas>(), "Resume", {540, 600});
    Canvas& overlay = MakeCanvas("Notice", -10);
    overlay.SetAlwaysOn(true);
    MakeButton(overlay, "Dismiss", {540, 300});

    choice.Show();
    pause.Show();
    // Stack order beats sort order among pushed screens: Choice has 10 and PausePanel 5, yet the
    // panel lies over it. The always-on notice comes last even with -10.
    EXPECT_EQ(DrawOrder(), (Names{"HUD", "Choice", "PausePanel", "Notice"}));
    EXPECT_EQ(TapAll(), (Names{"Resume", "Dismiss"})) << "the top screen and what is always on";

    pause.Hide();
    EXPECT_EQ(TapAll(), (Names{"Card", "Dismiss"})) << "popping gives the pointer back to the screen under it";

    // a screen under the top one may close first; the top one keeps the pointer
    pause.Show();
    choice.Hide();
    EXPECT_EQ(TapAll(), (Names{"Resume", "Dismiss"}));
    // Depth counts from 1 at the bottom, so the panel moves from 2 to 1 when Choice leaves from
    // under it.
    EXPECT_EQ(stack().DepthOf(*pause.GetComponent<Canvas>()), 1u);
}

TEST_F(ScreenStackTest, AScreenIsPushedOnceAndOnlyAWholeScreenIsPushed) {
    engine::LogCapture log;
    Canvas& screen = MakeCanvas("Screen", 0);
    EXPECT_TRUE(stack().Push(screen));
    EXPECT_FALSE(stack().Push(screen));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ScreenStack] Screen is on the stack already"));
    EXPECT_EQ(stack().Count(), 1u);

    RectTransform& inner = RectTransform::Create(scene(), "Inner", &screen.GetTransform());
    Canvas& nested = inner.GetGameObject().AddComponent<Canvas>();
    // Inner sits inside another canvas, so it is no screen of its own and is refused.
    EXPECT_FALSE(stack().Push(nested));
    Canvas& world = MakeCanvas("WorldPanel", 0);
    world.SetMode(Canvas::RenderMode::WorldSpace);
    EXPECT_FALSE(stack().Push(world));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ScreenStack] WorldPanel is not a root screen-space canvas"));

    EXPECT_TRUE(stack().Pop(screen));
    EXPECT_FALSE(stack().Pop(screen));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ScreenStack] Screen is not on the stack"));
}

TEST_F(ScreenStackTest, AHiddenOrDestroyedScreenHoldsNothing) {
    Canvas& screen = MakeCanvas("Screen", 0);
    stack().Push(screen);
    EXPECT_EQ(TapAll(), (Names{})) << "a shown screen with no button under the pointer";
    screen.GetGameObject().SetActive(false);
    // Deactivating a canvas that was pushed directly leaves its entry in place, but the entry is
    // passed over: there is no top and the HUD gets its clicks back.
    EXPECT_TRUE(stack().Contains(screen));
    EXPECT_EQ(stack().Top(), nullptr);
    EXPECT_EQ(TapAll(), (Names{"Pause"}));

    // Made active again first, so that it is destroyed while it really holds the pointer. The
    // reference must not be used after the next frame.
    screen.GetGameObject().SetActive(true);
    scene().Destroy(&screen.GetGameObject());
    Frame();
    EXPECT_EQ(stack().Count(), 0u);
    EXPECT_EQ(TapAll(), (Names{"Pause"}));
}

TEST_F(ScreenStackTest, AScreenWithoutACanvasSaysSo) {
    // Capturing starts before the component is added, since that is when the error is logged.
    engine::LogCapture log;
    engine::GameObject& object = scene().CreateObject("NoCanvas");
    object.AddComponent<ModalScreen>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ModalScreen] NoCanvas has no canvas"));
    EXPECT_EQ(stack().Count(), 0u);
}

}  // namespace
