/*
 * Checks how a rectangle follows from anchors, pivot, size and transform on a 1080 x 1920 canvas
 * whose origin is the bottom left, with y pointing up. The fixture loads an empty scene with a
 * single canvas; the tests hang elements under it, place them and compare the resulting canvas
 * coordinates with numbers worked out by hand. Anchored position and local position are two views
 * of one placement, so writing either has to show in the other. The image fill test at the end
 * needs no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    // The scene must be loaded before anything is created, because scene() dereferences the active
    // scene without a check.
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        canvasRect = &RectTransform::Create(scene(), "Canvas");
        canvasRect->GetGameObject().AddComponent<Canvas>();
    }
    Scene& scene() { return *engine.ActiveScene(); }
    RectTransform& Element(const char* name, RectTransform* parent = nullptr) {
        return RectTransform::Create(scene(), name, &(parent ? parent : canvasRect)->GetTransform());
    }

    Engine engine;
    RectTransform* canvasRect = nullptr;
};

void ExpectRect(const Rect& actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

}  // namespace

TEST_F(RectTransformTest, ScreenCanvasCoversTheReference) {
    ExpectRect(canvasRect->CanvasRect(), {{0, 0}, {1080, 1920}}, "canvas");
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;
    };
    // The anchors pick a point or span of the parent, the size is added to that span, and the
    // pivot is the point of the rectangle that sits at the anchored offset. For the margins row
    // the span is 1080 x 1920, so the size is 1060 x 1880, and centring it leaves 10 at the sides
    // and 20 above and below.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {640, 1010}}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{970, 1860}, {1070, 1910}}},
        {"centre anchor, corner pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {{540, 860}, {640, 960}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{10, 20}, {1070, 1900}}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 80}, {{0, 1835}, {1080, 1915}}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Element(c.what);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchored);
        ExpectRect(r.CanvasRect(), c.expected, c.what);
        EXPECT_EQ(r.AnchoredPosition(), c.anchored) << c.what;
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParent) {
    RectTransform& panel = Element("Panel");
    panel.Place({0, 0}, {100, 200}, {400, 300});  // (100, 200) to (500, 500)
    RectTransform& label = Element("Label", &panel);
    // Place also puts the pivot at the anchor: the label's top right corner lies 10 inside the
    // panel's (500, 500), at (490, 490), and its 50 x 20 size reaches down to (440, 470).
    label.Place({1, 1}, {-10, -10}, {50, 20});
    ExpectRect(label.CanvasRect(), {{440, 470}, {490, 490}}, "label");
    // growing the parent moves an element pinned to its top right
    panel.SetSizeDelta({400, 400});
    ExpectRect(label.CanvasRect(), {{440, 570}, {490, 590}}, "after the parent grew");
    EXPECT_EQ(label.ParentRect(), &panel);
    EXPECT_EQ(label.GetCanvas(), canvasRect->GetComponent<Canvas>());
}

TEST_F(RectTransformTest, ScaleAndRotationComeFromTheTransform) {
    RectTransform& r = Element("Arrow");
    r.Place({0.5f, 0.5f}, {0, 0}, {100, 50});
    r.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(r.CanvasRect(), {{440, 910}, {640, 1010}}, "scaled about the pivot");
    r.GetTransform().SetLocalScale({1, 1, 1});
    r.GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(r.CanvasRect(), {{515, 910}, {565, 1010}}, "turned a quarter");
    // the corners turn counter-clockwise: bottom left goes to the bottom right
    const auto corners = r.CanvasCorners();
    EXPECT_NEAR(corners[0].x, 565, 1e-3f);
    EXPECT_NEAR(corners[0].y, 910, 1e-3f);
    // Both points tell the turned shape from the unturned one: at 100 x 50 the element would span
    // y 935 to 985 and miss the first, and x 490 to 590 and hold the second.
    EXPECT_TRUE(r.ContainsCanvasPoint({540, 1000}));
    EXPECT_FALSE(r.ContainsCanvasPoint({580, 960}));
}

TEST_F(RectTransformTest, WritingTheLocalPositionMovesTheElement) {
    // a marker placed by its transform, measured from the screen's centre
    RectTransform& marker = Element("Marker");
    marker.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    marker.GetTransform().SetLocalPosition({490, -660, 0});
    EXPECT_EQ(marker.AnchoredPosition(), vec2(490, -660));
    EXPECT_EQ(marker.CanvasRect().Center(), vec2(1030, 300));
    // and the other way round: an anchored position shows in the transform
    RectTransform& corner = Element("Corner");
    corner.Place({0, 0}, {20, 30}, {10, 10});
    // Local positions count from the parent's pivot, here the canvas centre, so its bottom left
    // corner is (-540, -960) before the offset is added.
    EXPECT_EQ(corner.GetTransform().LocalPosition(), vec3(-540 + 20, -960 + 30, 0));
}

TEST_F(RectTransformTest, ZeroScaleHitsNothing) {
    RectTransform& r = Element("Hidden");
    r.GetTransform().SetLocalScale(vec3(0.0f));
    EXPECT_FALSE(r.ContainsCanvasPoint({540, 960}));
}

TEST(ImageFillTest, FillAmountStaysWithinZeroAndOne) {
    Image image;
    EXPECT_EQ(image.FillAmount(), 1.0f);
    // A plain clamp would let NaN through, since its comparisons are all false; it has to come out
    // as 0.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}};
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.FillAmount(), out) << in;
    }
}
