/*
 * Builds small UI screens through UiBuilder in a test scene and checks them by their rectangles,
 * texts, clicks and place on the screen stack. A test builds inside Built(), then runs frames, in
 * which pointer input is handled and layouts settle, and reads the outcome back. Click listeners
 * append names to the fixture's list, so a tap is judged by what it reached. Expected rectangles
 * are in canvas units with y growing upwards, on a canvas that the numbers show to be 1080 wide
 * and 1920 high.
 */
#include "content/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/ui/components/ExtendedButtonReceiver.h"
#include "game/utils/TransferData.h"
#include "tests/engine/core/SceneFixture.h"
#include "tests/support/RectPrinter.h"

namespace {

using content::Anchor;
using content::Placement;
using content::UiBuilder;
using engine::Rect;
using engine::RectTransform;
using engine::vec2;
using engine::vec4;

// Holds one builder bound to the fixture's scene, and the names that click listeners record during
// a test.
class UiBuilderTest : public enginetest::SceneFixture {
protected:
    UiBuilderTest() : ui(scene()) {
        // Transfer data and the event system's settings are reached through static calls, not
        // through the scene, so a test starts by setting them itself. With a mapping of 1 the
        // tests can pass canvas coordinates as pointer positions.
        game::TransferData::DeleteAll();
        engine::EventSystem::SetScreenMapping(1.0f);
        engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Touch);
    }
    ~UiBuilderTest() override {
        // Leaves no transfer data and no touch pointer behind for a test that runs later in the
        // same process.
        game::TransferData::DeleteAll();
        engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Mouse);
    }
    // Builds as a scene build does: fields are set before anything wakes.
    template <class Build>
    void Built(Build build) {
        scene().BeginBuild();
        build();
        scene().EndBuild();
    }
    // The press is only fed to the input here; the frame after it is what lets the event system
    // act on it.
    void Press(vec2 at) {
        engine.GetInput().Feed().PressPointer(at);
        Frame();
    }
    void Release() {
        engine.GetInput().Feed().ReleasePointer();
        Frame();
    }
    // Press and release fall in two separate frames, so the button sees a pointer go down and then
    // up, as with a real finger.
    void Tap(vec2 at) {
        Press(at);
        Release();
    }
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += enginetest::c_Frame) Frame();
    }

    UiBuilder ui;
    std::vector<std::string> clicks;
};

// The button is anchored by its bottom edge: 500 wide around x 540 gives 290 to 790, and 140 high
// from y 300 gives 440.
TEST_F(UiBuilderTest, AButtonActsOnATapAndItsLabelIsPushedDownWhileItIsHeld) {
    content::ButtonParts play;
    Built([&] {
        RectTransform& menu = ui.Screen("Menu", 0);
        content::ButtonStyle style;
        style.face = {"RoundedRect", vec4(0.2f, 0.5f, 0.9f, 1.0f)};
        style.text = {56};
        play = ui.Button(menu, "Play", Placement::At(Anchor::Bottom, {0, 300}, {500, 140}), style, "PLAY");
        play.button->OnClick().AddListener([this] { clicks.push_back("Play"); });
    });
    EXPECT_EQ(play.label->Text(), "PLAY");
    EXPECT_EQ(play.button->TargetGraphic(), play.face);
    // The face takes the pointer for the whole button. A label that took rays too would lie over
    // the face and catch the tap itself.
    EXPECT_TRUE(play.face->RaycastTarget());
    EXPECT_FALSE(play.label->RaycastTarget());
    EXPECT_EQ(play.face->GetRectTransform()->CanvasRect(), (Rect{{290, 300}, {790, 440}}));

    RunFor(1.1f);  // buttons of the shared cooldown act from the first second on
    // Middle of the face: (290 + 790) / 2 = 540 and (300 + 440) / 2 = 370.
    const vec2 centre{540, 370};
    // Read before the press, as the held and the released positions are both measured against it:
    // 16 units lower while held, then exactly back.
    const vec2 rest = play.label->GetRectTransform()->AnchoredPosition();
    Press(centre);
    EXPECT_EQ(play.label->GetRectTransform()->AnchoredPosition(), rest + vec2(0, -16));
    Release();
    EXPECT_EQ(play.label->GetRectTransform()->AnchoredPosition(), rest);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    // This tap starts in the frame right after the first click, so the list must still hold one
    // entry.
    Tap(centre);  // within the shared cooldown
    EXPECT_EQ(clicks.size(), 1u);
}

// The same point is tapped twice, before and after Show(), so the backdrop is the only thing that
// can make the difference.
TEST_F(UiBuilderTest, AModalScreenStartsHiddenAndWhileShownItsBackdropTakesEveryTap) {
    RectTransform* choice = nullptr;
    Built([&] {
        RectTransform& hud = ui.Screen("HUD", 0);
        content::ButtonStyle style;
        // Without this the first tap, which comes right after the build, would fall into the time
        // in which shared cooldown buttons do not act yet.
        style.sharedCooldown = false;
        ui.Button(hud, "Pause", Placement::At(Anchor::Top, {0, -100}, {200, 100}), style, "II")
            .button->OnClick()
            .AddListener([this] { clicks.push_back("Pause"); });
        choice = &ui.ModalScreen("Choice", 5, {"", vec4(0, 0, 0, 0.6f)});
    });
    auto* screen = choice->GetGameObject().GetComponent<engine::ModalScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsShowing());
    // Centre of the Pause button: its top lies 100 below 1920, at 1820, and half of its height of
    // 100 leads to 1770.
    Tap({540, 1770});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Pause"}));

    screen->Show();
    EXPECT_EQ(scene().GetSystem<engine::ScreenStack>().Top(), choice->GetGameObject().GetComponent<engine::Canvas>());
    Tap({540, 1770});
    EXPECT_EQ(clicks.size(), 1u) << "the HUD's button is under the screen";
    // Checked while the pointer is still down and far from any button, so only the backdrop can be
    // the element under it.
    Press({100, 100});
    EXPECT_TRUE(scene().GetSystem<engine::EventSystem>().IsPointerOverElement()) << "a tap beside the cards steers nothing";
    Release();
}

// Layout parents override what the children ask for: the panels are created 1 wide, or 1 by 1, and
// end up with the sizes their column or grid gives them.
TEST_F(UiBuilderTest, RowsColumnsAndGridsLayOutWhatIsPutInThem) {
    RectTransform* column = nullptr;
    RectTransform* grid = nullptr;
    Built([&] {
        RectTransform& shop = ui.Screen("Shop", 0);
        column = &ui.Column(shop, "Rows", Placement::At(Anchor::Top, {0, -100}, {800, 600}),
                            {.spacing = 20, .padding = {10, 10, 10, 10}, .expandChildren = true});
        grid = &ui.Grid(shop, "Cells", Placement::At(Anchor::Bottom, {0, 100}, {600, 400}),
                        {.cellSize = {200, 100}, .columns = 3, .alignment = Anchor::Centre});
        for (const char* name : {"A", "B"}) ui.Panel(*column, name, Placement::At(Anchor::Centre, {0, 0}, {1, 120}));
        for (const char* name : {"C", "D", "E", "F"}) ui.Panel(*grid, name, Placement::At(Anchor::Centre, {0, 0}, {1, 1}));
    });
    // The rectangles are read after a frame, when the layouts have placed their children.
    Frame();
    auto rectOf = [](RectTransform& parent, size_t i) {
        return parent.GetTransform().GetChild(i)->GetGameObject().GetComponent<RectTransform>()->CanvasRect();
    };
    // the column: 800 wide from x 140, its top at 1820
    EXPECT_EQ(rectOf(*column, 0), (Rect{{150, 1690}, {930, 1810}}));
    // Inside the padding of 10 the first child spans 1690 to 1810. The spacing of 20 puts the top
    // of the second at 1670, and its height of 120 ends it at 1550.
    EXPECT_EQ(rectOf(*column, 1), (Rect{{150, 1550}, {930, 1670}}));
    // the grid: 600 x 400 from (240, 100); two rows of 100 in the middle
    EXPECT_EQ(rectOf(*grid, 0), (Rect{{240, 300}, {440, 400}}));
    // With three columns, index 3 is the first cell of the second row: same x as index 0, and 100
    // lower.
    EXPECT_EQ(rectOf(*grid, 3), (Rect{{240, 200}, {440, 300}}));
}

TEST_F(UiBuilderTest, CopiesOfATemplateMadeInARowTakeTheirPlacesInIt) {
    engine.GetResources().RegisterTemplate("TestCard", [](engine::GameObject& root) {
        // A template is built into the scene of its own root, so it needs a builder of its own;
        // the fixture's would build into the test scene.
        UiBuilder cards(root.GetScene());
        RectTransform& card = cards.TemplateRoot(root, Placement::At(Anchor::Centre, {0, 0}, {300, 400}));
        cards.Picture(card, "Face", Placement::Fill(), {"RoundedRect"});
        cards.Label(card, "Title", Placement::At(Anchor::Top, {0, -20}, {260, 60}), {40}, "DAMAGE");
    });
    RectTransform* row = nullptr;
    Built([&] {
        RectTransform& screen = ui.Screen("Choice", 0);
        row = &ui.Row(screen, "Cards", Placement::Fill(), {.spacing = 60, .alignment = Anchor::Centre});
    });
    engine::GameObject* original = engine.GetResources().Load("TestCard");
    ASSERT_NE(original, nullptr);
    // Passing the row as parent makes each copy a child of the layout, which then places it in the
    // order of creation.
    engine::GameObject* first = engine.GetResources().Instantiate(*original, scene(), &row->GetTransform());
    engine::GameObject* second = engine.GetResources().Instantiate(*original, scene(), &row->GetTransform());
    Frame();
    // two cards of 300 and 60 between them, in the middle of the screen
    EXPECT_EQ(first->GetComponent<RectTransform>()->CanvasRect(), (Rect{{210, 760}, {510, 1160}}));
    // Two cards and the gap take 300 + 60 + 300 = 660, so the first starts at (1080 - 660) / 2 =
    // 210 and the second at 210 + 360 = 570. Vertically (1920 - 400) / 2 = 760.
    EXPECT_EQ(second->GetComponent<RectTransform>()->CanvasRect(), (Rect{{570, 760}, {870, 1160}}));
    EXPECT_EQ(second->GetTransform().Find("Title")->GetGameObject().GetComponent<engine::TextLabel>()->Text(), "DAMAGE");
}

}  // namespace
