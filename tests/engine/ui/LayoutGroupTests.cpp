/*
 * Checks that column, row and grid layouts put the children of a group at exact places on the
 * canvas, with y pointing up. The fixture builds a canvas and a group covering x 100 to 700 and y
 * 100 to 900; tests add children and a layout, then compare rectangles given as lower left and
 * upper right corners. A table drives the plain placement cases. The remaining tests change,
 * scale, nest, show or empty a group, to settle when a layout runs again and when it leaves
 * children alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "tests/engine/core/SceneFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/RectPrinter.h"

namespace {

using engine::ColumnLayout;
using engine::GridLayout;
using engine::LayoutGroup;
using engine::Rect;
using engine::RectTransform;
using engine::RowLayout;
using engine::vec2;

class LayoutTest : public enginetest::SceneFixture {
protected:
    LayoutTest() {
        RectTransform& root = RectTransform::Create(scene(), "Canvas");
        root.GetGameObject().AddComponent<engine::Canvas>();
        canvas = &root;
    }
    // A 600 x 800 group whose bottom left corner is at (100, 100) on the canvas.
    RectTransform& Group(const char* name = "Group", RectTransform* parent = nullptr) {
        RectTransform& group = RectTransform::Create(scene(), name, &(parent ? parent : canvas)->GetTransform());
        group.Place({0, 0}, {100, 100}, {600, 800});
        return group;
    }
    RectTransform& Child(RectTransform& group, vec2 size, vec2 pivot = vec2(0.5f)) {
        RectTransform& child = RectTransform::Create(scene(), "Child", &group.GetTransform());
        // Anchored to the middle at first, the children of a group overlap there until a layout
        // spreads them.
        child.Place({0.5f, 0.5f}, {0, 0}, size);
        child.SetPivot(pivot);
        return child;
    }

    RectTransform* canvas = nullptr;
};

// ---- where children go ----

struct ArrangeCase {
    const char* name;
    std::function<void(engine::GameObject&)> addLayout;
    std::vector<vec2> childSizes;
    // Holds one rectangle for each child size, in the same order: the test uses one index for
    // both, so a shorter list would be read past its end.
    std::vector<Rect> expected;  // on the canvas
};

const ArrangeCase c_ArrangeCases[] = {
    {"ColumnFromTheTopLeftInsideThePadding",
     [](engine::GameObject& group) {
         auto& column = group.AddComponent<ColumnLayout>();
         column.SetPadding(10);
         // Padding puts the inner top left corner at (110, 890). The first child takes y 790 to
         // 890, the gap of 20 brings the next top to 770, and its height of 50 ends at 720.
         column.SetSpacing(20);
     },
     {{200, 100}, {300, 50}},
     {{{110, 790}, {310, 890}}, {{110, 720}, {410, 770}}}},
    {"ColumnCentred",
     [](engine::GameObject& group) { group.AddComponent<ColumnLayout>().SetChildAlignment({0.5f, 0.5f}); },
     {{200, 100}, {200, 100}},
     {{{300, 500}, {500, 600}}, {{300, 400}, {500, 500}}}},
    {"RowExpandsItsChildrenToTheInnerHeight",
     [](engine::GameObject& group) {
         auto& row = group.AddComponent<RowLayout>();
         // The third and fourth numbers are top and bottom: 900 - 20 = 880 and 100 + 30 = 130, so
         // expansion makes both children 750 high in place of 10.
         row.SetPadding({10, 10, 20, 30});
         row.SetSpacing(5);
         row.SetExpandChildren(true);
     },
     {{100, 10}, {50, 10}},
     {{{110, 130}, {210, 880}}, {{215, 130}, {265, 880}}}},
    {"RowInTheBottomRightCornerAlignsChildrenAcross",
     [](engine::GameObject& group) {
         auto& row = group.AddComponent<RowLayout>();
         // The row is 100 + 10 + 100 = 210 wide and ends at 700, so it starts at 490. Both
         // children stand on the bottom edge whatever their height.
         row.SetChildAlignment({1, 0});
         row.SetSpacing(10);
     },
     {{100, 50}, {100, 100}},
     {{{490, 100}, {590, 150}}, {{600, 100}, {700, 200}}}},
    {"GridFitsAsManyColumnsAsTheWidthHolds",
     [](engine::GameObject& group) {
         auto& grid = group.AddComponent<GridLayout>();
         // Two columns need 250 + 10 + 250 = 510 of the 600; three would need 770, so the third
         // child wraps. The cell size replaces each child's own 1 x 1.
         grid.SetCellSize({250, 100});
         grid.SetSpacing({10, 20});
     },
     {{1, 1}, {1, 1}, {1, 1}},
     {{{100, 800}, {350, 900}}, {{360, 800}, {610, 900}}, {{100, 680}, {350, 780}}}},
    {"GridWithAColumnCountCentred",
     [](engine::GameObject& group) {
         auto& grid = group.AddComponent<GridLayout>();
         grid.SetCellSize({100, 100});
         // Six cells of 100 would fit, but the set count holds. The block of 300 x 200 is centred
         // as a whole, and the lone fourth child keeps to the first column at x 250.
         grid.SetColumns(3);
         grid.SetChildAlignment({0.5f, 0.5f});
     },
     {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
     {{{250, 500}, {350, 600}}, {{350, 500}, {450, 600}}, {{450, 500}, {550, 600}}, {{250, 400}, {350, 500}}}},
};

class LayoutArrangeTest : public LayoutTest, public ::testing::WithParamInterface<ArrangeCase> {};

TEST_P(LayoutArrangeTest, PlacesTheChildrenInOrder) {
    RectTransform& group = Group();
    std::vector<RectTransform*> children;
    for (vec2 size : GetParam().childSizes) children.push_back(&Child(group, size));
    GetParam().addLayout(group.GetGameObject());
    Frame();
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->CanvasRect(), GetParam().expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutArrangeTest, ::testing::ValuesIn(c_ArrangeCases), testsupport::CaseName());

// ---- when children change ----

TEST_F(LayoutTest, ChildrenThatComeGoOrChangeAreLaidOutAgainBeforeTheFrameIsDrawn) {
    RectTransform& group = Group();
    group.GetGameObject().AddComponent<ColumnLayout>().SetSpacing(10);
    RectTransform& first = Child(group, {200, 100});
    RectTransform& second = Child(group, {200, 100});
    Frame();
    // From the group's top at 900, the first child takes 100 and the gap 10, so the second child's
    // top is 790.
    EXPECT_EQ(second.CanvasRect(), (Rect{{100, 690}, {300, 790}}));

    first.GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(second.CanvasRect(), (Rect{{100, 800}, {300, 900}})) << "the gap closes";
    first.GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(second.CanvasRect(), (Rect{{100, 690}, {300, 790}}));

    RectTransform& third = Child(group, {200, 50});
    Frame();
    EXPECT_EQ(third.CanvasRect(), (Rect{{100, 630}, {300, 680}})) << "a new child goes last";

    first.SetSizeDelta({200, 300});
    Frame();
    EXPECT_EQ(second.CanvasRect(), (Rect{{100, 490}, {300, 590}})) << "a taller child pushes the others down";

    scene().Destroy(&first.GetGameObject());
    Frame();
    EXPECT_EQ(second.CanvasRect(), (Rect{{100, 800}, {300, 900}})) << "a destroyed child leaves no gap";

    // nothing changed: a child moved by hand stays where it is put
    second.SetAnchoredPosition(second.AnchoredPosition() + vec2(40, 0));
    Frame();
    EXPECT_EQ(second.CanvasRect(), (Rect{{140, 800}, {340, 900}}));
    // The left and top edges stay where they were, yet the new width makes the layout run again,
    // and that overwrites the shift of 40.
    group.SetSizeDelta({500, 800});
    Frame();
    EXPECT_EQ(second.CanvasRect(), (Rect{{100, 800}, {300, 900}})) << "the group's own size changed";
}

TEST_F(LayoutTest, AChildKeepsItsPivotAndItsScaleMovesNoOther) {
    RectTransform& group = Group();
    group.GetGameObject().AddComponent<RowLayout>();
    RectTransform& card = Child(group, {200, 100}, {0.5f, 0.5f});
    RectTransform& next = Child(group, {200, 100});
    Frame();
    EXPECT_EQ(card.Pivot(), vec2(0.5f));
    card.GetTransform().SetLocalScale(engine::vec3(1.5f));  // a punch grows it about its centre
    Frame();
    // The card was laid out around (200, 850); 1.5 times its size about that point is 300 x 150,
    // from (50, 775). Its neighbour still starts at 300, since the row counts unscaled sizes.
    EXPECT_EQ(card.CanvasRect(), (Rect{{50, 775}, {350, 925}}));
    EXPECT_EQ(next.CanvasRect(), (Rect{{300, 800}, {500, 900}}));
}

TEST_F(LayoutTest, NestedGroupsSettleInOneFrame) {
    RectTransform& group = Group();
    auto& column = group.GetGameObject().AddComponent<ColumnLayout>();
    column.SetExpandChildren(true);
    RectTransform& line = Child(group, {10, 100});
    line.GetGameObject().AddComponent<RowLayout>().SetChildAlignment({1, 1});
    RectTransform& item = Child(line, {50, 50});
    Frame();
    // The line has to grow from 10 to 600 wide before its own row is arranged, so the outer result
    // must reach the inner group within the same frame.
    EXPECT_EQ(item.CanvasRect(), (Rect{{650, 850}, {700, 900}})) << "at the right end of the full-width line";

    group.SetSizeDelta({400, 800});
    Frame();
    EXPECT_EQ(line.CanvasRect(), (Rect{{100, 800}, {500, 900}}));
    EXPECT_EQ(item.CanvasRect(), (Rect{{450, 850}, {500, 900}}));
}

TEST_F(LayoutTest, AGroupLaysOutAsSoonAsItIsShown) {
    RectTransform& group = Group();
    group.GetGameObject().SetActive(false);
    group.GetGameObject().AddComponent<ColumnLayout>();
    Child(group, {200, 100});
    RectTransform& second = Child(group, {200, 100});
    group.GetGameObject().SetActive(true);
    // no frame yet: a screen shown by a click is right when the next pointer event is sent
    EXPECT_EQ(second.CanvasRect(), (Rect{{100, 700}, {300, 800}}));
}

TEST_F(LayoutTest, AnEmptyGroupAndAGridNarrowerThanACellHoldOn) {
    RectTransform& group = Group();
    auto& grid = group.GetGameObject().AddComponent<GridLayout>();
    grid.SetCellSize({1000, 100});
    Frame();
    // No cell of 1000 fits into 600, but the count is held at one, so a child added later still
    // has a column to go to.
    EXPECT_EQ(grid.ColumnsFor(600), 1);
    RectTransform& child = Child(group, {1, 1});
    Frame();
    EXPECT_EQ(child.CanvasRect(), (Rect{{100, 800}, {1100, 900}})) << "one column, even if it overflows";
}

}  // namespace
