/*
 * Drives the game's buttons and toggles with a simulated pointer, and checks the clicks they
 * accept, the state events they raise and the moving face that follows those events. The fixture
 * builds a small scene with one canvas; controls are added to it, and receivers are added as
 * children of a control. Input is fed first and then one frame is run, since the frame is what
 * turns it into presses, clicks and state changes. Callbacks append to recorder vectors, which the
 * tests compare as whole sequences, so both order and missing entries count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/ui/components/ExtendedButtonReceiver.h"
#include "game/ui/components/ExtendedToggle.h"
#include "game/ui/components/ExtendedToggleReceiver.h"
#include "game/utils/TransferData.h"

using namespace engine;
using game::ExtendedButton;
using game::ExtendedButtonReceiver;
using game::ExtendedToggle;
using game::ExtendedToggleReceiver;
using State = Selectable::SelectionState;

namespace {

constexpr float c_Frame = 1.0f / 60.0f;
// Resting place and size of the face. The look checks measure against these values, so a receiver
// must come back to them exactly and not just nearly.
const vec2 c_FacePosition{0, 10};
const vec2 c_FaceSize{180, 80};

// Fixture with an engine, an empty scene and a canvas, plus helpers that build controls and click
// them at chosen engine times.
class ExtendedControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a mapping of 1 a pointer position and a canvas position are the same numbers, so
        // pressing at a control's centre hits it. The mapping and pointer kind are static and are
        // therefore set again for each test.
        EventSystem::SetScreenMapping(1.0f);
        EventSystem::SetPointerKind(EventSystem::PointerKind::Mouse);
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        canvas = &RectTransform::Create(scene(), "Canvas");
        canvas->GetGameObject().AddComponent<Canvas>();
    }
    Scene& scene() { return *engine.ActiveScene(); }

    // A 200 x 100 control centred at `centre`, made as a scene build makes it: fields are set
    // before the objects wake.
    template <class Control>
    Control& MakeControl(const char* name, vec2 centre, const std::function<void(Control&)>& setup = {}) {
        scene().BeginBuild();
        RectTransform& rect = RectTransform::Create(scene(), name, &canvas->GetTransform());
        // Anchored at the canvas origin, with the pivot in the middle, so `centre` can be used
        // directly as the pointer position. A control at (300, 400) covers x from 200 to 400 and y
        // from 350 to 450.
        rect.Place({0, 0}, centre, {200, 100});
        rect.SetPivot({0.5f, 0.5f});
        rect.GetGameObject().AddComponent<Image>();
        Control& control = rect.GetGameObject().AddComponent<Control>();
        if (setup) setup(control);
        scene().EndBuild();
        return control;
    }
    ExtendedButton& MakeButton(const char* name, vec2 centre, bool shared) {
        // The listener keeps `name` as a bare pointer, so the text must live as long as the
        // button; string literals do.
        return MakeControl<ExtendedButton>(name, centre, [this, name, shared](ExtendedButton& b) {
            b.m_UseSharedCooldown = shared;
            b.OnClick().AddListener("Recorder", "Record", [this, name] { acted.push_back(name); });
        });
    }
    // The child element that moves; m_Button (or m_Toggle) is left for the receiver to find.
    template <class Receiver>
    Receiver& MakeReceiver(Component& control, bool stayDown = false, bool active = true) {
        // Opens a second build after the control is already awake. Height, stay-down flag and
        // active state are all set before EndBuild, so a receiver asked to be inactive does not
        // wake in between.
        scene().BeginBuild();
        RectTransform& face = RectTransform::Create(scene(), "Face", &control.GetTransform());
        face.Place({0.5f, 0.5f}, c_FacePosition, c_FaceSize);
        auto& receiver = face.GetGameObject().AddComponent<Receiver>();
        receiver.m_HeightChange = -8.0f;
        receiver.stayDownWhenDisabled = stayDown;
        face.GetGameObject().SetActive(active);
        scene().EndBuild();
        return receiver;
    }
    static RectTransform& Face(Component& receiver) { return *receiver.GetComponent<RectTransform>(); }
    // With a height change of -8 the face loses 8 in height and moves down by twice that: from (0,
    // 10) and 180 x 80 to (0, -6) and 180 x 72.
    static bool LooksPressed(Component& receiver) {
        return Face(receiver).AnchoredPosition() == c_FacePosition + vec2(0, -16) &&
               Face(receiver).SizeDelta() == c_FaceSize + vec2(0, -8);
    }
    // Not simply the opposite of LooksPressed: a face moved anywhere else is neither, so tests
    // check the look they expect.
    static bool LooksNormal(Component& receiver) {
        return Face(receiver).AnchoredPosition() == c_FacePosition && Face(receiver).SizeDelta() == c_FaceSize;
    }

    // The half frame absorbs rounding in the summed frame times: the loop stops at the frame
    // nearest to `time` and doesn't run one too many. A time already past runs nothing.
    void RunUntil(double time) {
        while (engine.Time() + c_Frame * 0.5 < time) engine.RunFrame(c_Frame);
    }
    // Leaves the pointer held; the frame is run so that the control has already reacted on return.
    void Press(vec2 p) {
        engine.GetInput().Feed().PressPointer(p);
        engine.RunFrame(c_Frame);
    }
    // Moves before letting go, so passing a point off the control would make a release outside it.
    void Release(vec2 p) {
        engine.GetInput().Feed().MovePointer(p);
        engine.GetInput().Feed().ReleasePointer();
        engine.RunFrame(c_Frame);
    }
    // A click whose up lands at engine time `time`.
    void ClickAt(double time, vec2 p) {
        // The press and the release take one frame each, so it stops two frames early. For a click
        // at 1.2 the press lands near 1.183 and the release, which makes the click, at 1.2.
        RunUntil(time - 2 * c_Frame);
        Press(p);
        Release(p);
    }

    // recorders first: they outlive the engine, whose scene unload still raises state events
    std::vector<std::string> acted;
    // Filled only by the tests that subscribe to state events: plain events here, and each
    // transition with its instant flag in the vector below.
    std::vector<std::string> events;
    std::vector<std::pair<State, bool>> transitions;
    Engine engine;
    // Belongs to the scene; set in SetUp and used as the parent of each control.
    RectTransform* canvas = nullptr;
};

// The centres are 500 apart and a control is 200 wide, so a click on one can't touch the other.
const vec2 c_Left{300, 400};
const vec2 c_Right{800, 400};

}  // namespace

TEST_F(ExtendedControlTest, SharedCooldownBlocksEveryFlaggedButtonForHalfASecond) {
    MakeButton("Play", c_Left, true);
    MakeButton("Shop", c_Right, true);
    ClickAt(1.2, c_Left);
    // An ignored click must not restart the wait either: if it did, the click at 1.8 would come
    // only 0.3 s after it and be refused too.
    ClickAt(1.5, c_Right);  // 0.3 s later, on the other button: ignored
    EXPECT_EQ(acted, (std::vector<std::string>{"Play"}));
    ClickAt(1.8, c_Right);  // 0.6 s after the first
    EXPECT_EQ(acted, (std::vector<std::string>{"Play", "Shop"}));
    // The shared key holds the time of the last accepted click, and this is how buttons that don't
    // know each other share one cooldown.
    EXPECT_NEAR(game::TransferData::GetFloat(ExtendedButton::SHARED_COOLDOWN_TIME_KEY), 1.8f, 1e-4f);
}

TEST_F(ExtendedControlTest, NoFlaggedButtonActsBeforeOneSecond) {
    MakeButton("Play", c_Left, true);
    // Refused by the rule for the first second, not by the cooldown, so nothing is stored. Had it
    // been stored, the click at 1.05 would fall within half a second of it and be refused.
    ClickAt(0.8, c_Left);
    EXPECT_TRUE(acted.empty());
    EXPECT_FALSE(game::TransferData::HasKey(ExtendedButton::SHARED_COOLDOWN_TIME_KEY));
    ClickAt(1.05, c_Left);
    EXPECT_EQ(acted.size(), 1u);
}

TEST_F(ExtendedControlTest, ButtonsWithoutTheFlagIgnoreTheCooldown) {
    MakeButton("Flagged", c_Left, true);
    MakeButton("Free", c_Right, false);
    // The early click also shows that the one-second rule leaves unflagged buttons alone.
    ClickAt(0.2, c_Right);
    ClickAt(1.2, c_Left);
    ClickAt(1.3, c_Right);
    // 0.55 s after the flagged click at 1.2, but only 0.45 s after the free one at 1.3, so it
    // would be refused if free clicks counted.
    ClickAt(1.75, c_Left);  // the free clicks did not restart the shared cooldown
    EXPECT_EQ(acted, (std::vector<std::string>{"Free", "Flagged", "Free", "Flagged"}));
}

TEST_F(ExtendedControlTest, ClickOnADisabledFlaggedButtonDoesNotBlockTheOthers) {
    ExtendedButton& locked = MakeButton("Locked", c_Left, true);
    MakeButton("Play", c_Right, true);
    locked.SetInteractable(false);
    // Lands after the first second, so only the disabled state can stop it. The next click follows
    // 0.1 s later and would be blocked if this one had started the cooldown.
    ClickAt(1.2, c_Left);
    ClickAt(1.3, c_Right);
    EXPECT_EQ(acted, (std::vector<std::string>{"Play"}));
}

TEST_F(ExtendedControlTest, ButtonAnnouncesItsStates) {
    ExtendedButton& button = MakeButton("Play", c_Left, false);
    button.OnStateChangeNormal.Subscribe([&] { events.push_back("normal"); });
    button.OnStateChangePressed.Subscribe([&] { events.push_back("pressed"); });
    button.OnStateChangeDisabled.Subscribe([&] { events.push_back("disabled"); });
    // Unlike the three plain events, this one reports the state itself and whether the change is
    // to be applied at once.
    button.OnStateTransition.Subscribe([&](State s, bool instant) { transitions.emplace_back(s, instant); });

    engine.GetInput().Feed().MovePointer(c_Left);
    engine.RunFrame(c_Frame);  // highlighted: no plain event
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(button.CurrentSelectionState(), State::Highlighted);
    Press(c_Left);
    EXPECT_EQ(button.CurrentSelectionState(), State::Pressed);
    Release(c_Left);  // selected counts as normal
    button.SetInteractable(false);
    // Raises the plain normal event but no transition, which is why the transitions end with
    // Disabled while the events end with normal.
    button.SetEnabled(false);  // a disabled component goes back to normal
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "normal", "disabled", "normal"}));
    EXPECT_EQ(transitions, (std::vector<std::pair<State, bool>>{{State::Highlighted, false},
                                                                 {State::Pressed, false},
                                                                 {State::Selected, false},
                                                                 {State::Disabled, false}}));
    // The button is still not interactable, so enabling it leads to Disabled and not to Normal.
    button.SetEnabled(true);  // enabling applies its state at once
    EXPECT_EQ(transitions.back(), std::make_pair(State::Disabled, true));
}

TEST_F(ExtendedControlTest, ReceiverPushesDownWhilePressed) {
    ExtendedButton& button = MakeButton("Play", c_Left, false);
    auto& receiver = MakeReceiver<ExtendedButtonReceiver>(button);
    // MakeReceiver leaves the reference empty, so this shows that the receiver looked for its
    // button itself when it woke.
    EXPECT_EQ(receiver.m_Button.Get(), &button);  // found up the parent chain
    EXPECT_EQ(receiver.OriginalPosition(), c_FacePosition);
    EXPECT_TRUE(LooksNormal(receiver));
    Press(c_Left);
    EXPECT_TRUE(LooksPressed(receiver));
    Release(c_Left);
    EXPECT_TRUE(LooksNormal(receiver));
}

// Both values run in one scene, each with its own button at the same spot.
TEST_F(ExtendedControlTest, DisabledLookDependsOnStayDown) {
    for (bool stayDown : {false, true}) {
        ExtendedButton& button = MakeButton("Buy", c_Left, false);
        auto& receiver = MakeReceiver<ExtendedButtonReceiver>(button, stayDown);
        button.SetInteractable(false);
        EXPECT_EQ(LooksPressed(receiver), stayDown) << "stayDown " << stayDown;
        EXPECT_EQ(LooksNormal(receiver), !stayDown) << "stayDown " << stayDown;
        // disabling the button's component brings the normal look back either way
        button.SetEnabled(false);
        EXPECT_TRUE(LooksNormal(receiver)) << "stayDown " << stayDown;
        // Takes the first button out of the way before the next pass builds another in the same
        // place.
        button.GetGameObject().SetActive(false);
    }
}

// The pointer is still held here, so the face can rise only because the button announces normal
// when its component is disabled.
TEST_F(ExtendedControlTest, DisablingAPressedButtonLiftsItsReceiver) {
    ExtendedButton& button = MakeButton("Play", c_Left, false);
    auto& receiver = MakeReceiver<ExtendedButtonReceiver>(button);
    Press(c_Left);
    ASSERT_TRUE(LooksPressed(receiver));
    button.SetEnabled(false);
    EXPECT_TRUE(LooksNormal(receiver));
}

TEST_F(ExtendedControlTest, ReceiverEnabledWhileHighlightedKeepsItsLook) {
    ExtendedButton& button = MakeButton("Play", c_Left, false);
    auto& receiver = MakeReceiver<ExtendedButtonReceiver>(button);
    receiver.GetGameObject().SetActive(false);
    engine.GetInput().Feed().MovePointer(c_Left);
    engine.RunFrame(c_Frame);
    ASSERT_EQ(button.CurrentSelectionState(), State::Highlighted);
    // A position that is neither look, used as a marker: if enabling reapplied the normal look, it
    // would be overwritten.
    Face(receiver).SetAnchoredPosition({5, 5});
    receiver.GetGameObject().SetActive(true);
    EXPECT_EQ(Face(receiver).AnchoredPosition(), vec2(5, 5));
    Press(c_Left);
    // The pressed look is worked out from the original position and not from the current one;
    // otherwise the face would end up offset from (5, 5).
    EXPECT_TRUE(LooksPressed(receiver));
}

TEST_F(ExtendedControlTest, ReceiverEnabledWhilePressedLooksPressed) {
    ExtendedButton& button = MakeButton("Play", c_Left, false);
    // Inactive from the start, so the receiver misses the pressed event and has to read the
    // button's current state when it is enabled.
    auto& receiver = MakeReceiver<ExtendedButtonReceiver>(button, false, /*active=*/false);
    Press(c_Left);
    receiver.GetGameObject().SetActive(true);
    EXPECT_TRUE(LooksPressed(receiver));
    // once disabled, the receiver no longer follows the button
    receiver.SetEnabled(false);
    Release(c_Left);
    // The release would normally lift the face; it stays down because the disabled receiver no
    // longer hears the event.
    EXPECT_TRUE(LooksPressed(receiver));
}

TEST_F(ExtendedControlTest, ShowEventsListsTargetsAndMethods) {
    ExtendedButton& button = MakeButton("Play", c_Left, false);
    button.OnClick().AddListener("MenuController", "StartGame", [] {});
    // Opened just before the call so that the lines hold nothing logged while the scene was built.
    LogCapture log;
    button.ShowEvents();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // Two lines for each listener, target and then method, in the order they were added; the first
    // pair is the recorder that MakeButton attaches.
    EXPECT_EQ(lines, (std::vector<std::string>{"Recorder", "Record", "MenuController", "StartGame"}));
}

TEST_F(ExtendedControlTest, ToggleAnnouncesOnlyPressedDisabledAndSelected) {
    auto& toggle = MakeControl<ExtendedToggle>("Sound", c_Left);
    auto& receiver = MakeReceiver<ExtendedToggleReceiver>(toggle);
    toggle.OnStateChangeNormal.Subscribe([&] { events.push_back("normal"); });
    toggle.OnStateChangePressed.Subscribe([&] { events.push_back("pressed"); });

    engine.GetInput().Feed().MovePointer(c_Left);
    engine.RunFrame(c_Frame);
    EXPECT_TRUE(events.empty());
    Press(c_Left);
    EXPECT_TRUE(LooksPressed(receiver));
    Release(c_Left);
    // The same release switches the toggle on and leaves it selected, and selected is announced as
    // normal.
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(toggle.CurrentSelectionState(), State::Selected);
    EXPECT_TRUE(LooksNormal(receiver));
    // pressed again and disabled while held: a toggle says nothing, so the look stays down
    Press(c_Left);
    // A button would announce normal here and lift its face. The toggle doesn't, so the events end
    // with pressed and the receiver has nothing to react to.
    toggle.SetEnabled(false);
    EXPECT_TRUE(LooksPressed(receiver));
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "normal", "pressed"}));
}
