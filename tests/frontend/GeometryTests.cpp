/*
 * Checks the data the frontend computes before anything is drawn: fill triangles, the fit of the
 * reference screen into a window, catalogue meshes and sprite pictures. The fill and layout tests
 * are tables of cases whose expected numbers are worked out by hand, while the mesh and picture
 * tests loop over names and check properties each result must have. Nothing is shared between
 * tests; each builds its own layout or catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/FillGeometry.h"
#include "frontend/MeshCatalog.h"
#include "frontend/SpriteImages.h"
#include "frontend/ViewLayout.h"
#include "tests/frontend/MeshBounds.h"

namespace frontend::testing {
namespace {

using Fill = engine::Image::FillMethod;

// Tells whether p lies in at least one triangle. The signs against the three edges are compared,
// and only a mix of negative and positive means outside, so either winding works and a point
// exactly on an edge counts as covered.
bool Covers(const std::vector<FillGeometry::Triangle>& triangles, glm::vec2 p) {
    for (const auto& t : triangles) {
        // Twice the signed area of the triangle a, b, q: positive when q is to the left of the
        // line from a to b, zero when it is on it.
        auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        const float d0 = side(t[0], t[1], p), d1 = side(t[1], t[2], p), d2 = side(t[2], t[0], p);
        const bool negative = d0 < 0 || d1 < 0 || d2 < 0, positive = d0 > 0 || d1 > 0 || d2 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    Fill method;
    float amount;
    // The side the fill starts from, read according to the method: 0 is left for horizontal,
    // bottom for vertical and top for radial; 1 is right, top and right; the radial case from the
    // left uses 3.
    int origin;
    bool clockwise;
    glm::vec2 shown;   // a point of the unit square the fill shows
    glm::vec2 hidden;  // one it leaves out
    float area;        // share of the square shown (a radial fill sweeps an angle, not an area)
};

class FillGeometryCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometryCases, ShowsTheShareAndSideAsked) {
    const FillCase& c = GetParam();
    const auto triangles = FillGeometry::Build(c.method, c.amount, c.origin, c.clockwise);
    // Area and points catch different mistakes: a fill from the wrong side still has the right
    // area, and one of the wrong size can still cover the right point.
    EXPECT_NEAR(FillGeometry::Area(triangles), c.area, 1e-4f);
    EXPECT_TRUE(Covers(triangles, c.shown));
    EXPECT_FALSE(Covers(triangles, c.hidden));
}

// Radial fills of a quarter, a half and three quarters end at the middle of an edge, so their area
// equals their share. The sliver does not: 0.2 of a turn is 72 degrees, past the corner at 45. Up
// to the corner it covers 0.125, and along the right edge a further 0.125 * (1 - 1 / tan 72°),
// about 0.084, which makes 0.209 and not 0.2.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillGeometryCases,
    ::testing::Values(FillCase{"HorizontalFromLeft", Fill::Horizontal, 0.3f, 0, true, {0.1f, 0.5f}, {0.5f, 0.5f}, 0.3f},
                      FillCase{"HorizontalFromRight", Fill::Horizontal, 0.3f, 1, true, {0.9f, 0.5f}, {0.5f, 0.5f}, 0.3f},
                      FillCase{"VerticalFromBottom", Fill::Vertical, 0.6f, 0, true, {0.5f, 0.5f}, {0.5f, 0.7f}, 0.6f},
                      FillCase{"VerticalFromTop", Fill::Vertical, 0.25f, 1, true, {0.5f, 0.9f}, {0.5f, 0.6f}, 0.25f},
                      FillCase{"RadialQuarterFromTopClockwise", Fill::Radial, 0.25f, 0, true, {0.8f, 0.8f}, {0.2f, 0.8f}, 0.25f},
                      FillCase{"RadialQuarterFromTopAnticlockwise", Fill::Radial, 0.25f, 0, false, {0.2f, 0.8f}, {0.8f, 0.8f}, 0.25f},
                      FillCase{"RadialHalfFromRight", Fill::Radial, 0.5f, 1, true, {0.5f, 0.1f}, {0.5f, 0.9f}, 0.5f},
                      FillCase{"RadialThreeQuartersFromLeft", Fill::Radial, 0.75f, 3, true, {0.8f, 0.2f}, {0.2f, 0.2f}, 0.75f},
                      FillCase{"RadialSliverCrossingACorner", Fill::Radial, 0.2f, 0, true, {0.85f, 0.85f}, {0.9f, 0.2f},
                               0.125f + 0.125f * (1.0f - 1.0f / std::tan(72.0f * 3.14159265f / 180.0f))}),
    [](const auto& info) { return info.param.name; });

TEST(FillGeometry, EmptyAndFullFills) {
    for (Fill method : {Fill::Horizontal, Fill::Vertical, Fill::Radial}) {
        EXPECT_TRUE(FillGeometry::Build(method, 0.0f, 0, true).empty());
        // NaN compares false with everything, so a range check alone may let it through; it has to
        // count as an empty fill. At the other end, 3.0 has to give the same whole square as 1.0.
        EXPECT_TRUE(FillGeometry::Build(method, std::nanf(""), 0, true).empty());
        EXPECT_NEAR(FillGeometry::Area(FillGeometry::Build(method, 1.0f, 0, true)), 1.0f, 1e-5f);
        EXPECT_NEAR(FillGeometry::Area(FillGeometry::Build(method, 3.0f, 0, true)), 1.0f, 1e-5f);
    }
}

struct LayoutCase {
    const char* name;
    // Size in pixels; the points below are the window's own units, in which mouse positions come.
    // They differ on a high DPI screen, where HighDpi has two pixels to a point.
    glm::ivec2 drawable;
    glm::ivec2 points;
    float scale;
    // Lower left corner of the reference rectangle in drawable pixels, which is also the width of
    // the left bar and the height of the bottom one.
    glm::vec2 origin;
};

class ViewLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ViewLayoutCases, FitsTheReferenceAndMapsTheWindowOntoIt) {
    const LayoutCase& c = GetParam();
    const ViewLayout layout(c.drawable, c.points);
    EXPECT_NEAR(layout.Scale(), c.scale, 1e-4f);
    EXPECT_NEAR(layout.Origin().x, c.origin.x, 1e-3f);
    EXPECT_NEAR(layout.Origin().y, c.origin.y, 1e-3f);

    // the window's top-left point is the reference's top-left corner, less the bars
    const glm::vec2 perPoint = glm::vec2(c.drawable) / glm::vec2(c.points);
    // Window points run downward while the origin is measured from the bottom, so the upper bar is
    // what remains above the picture. For TallLetterbox that is 1200 - 120 - 1920 * 0.5 = 120
    // pixels.
    const glm::vec2 topLeftOfReference{c.origin.x / perPoint.x, (c.drawable.y - c.origin.y - 1920.0f * c.scale) / perPoint.y};
    const glm::vec2 mapped = layout.WindowToReference(topLeftOfReference);
    EXPECT_NEAR(mapped.x, 0.0f, 1e-2f);
    EXPECT_NEAR(mapped.y, 1920.0f, 1e-2f);

    // clip space for the reference lands on the reference rectangle of the window
    const glm::mat4 toWindow = layout.ReferenceToWindowClip();
    // Two opposite corners fix the scale and the shift; the lopsided inner point would show
    // swapped or mirrored axes.
    for (glm::vec2 ndc : {glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(0.3f, -0.6f)}) {
        const glm::vec4 clip = toWindow * glm::vec4(ndc * 2.0f, 0.0f, 2.0f);  // w = 2: the shift must scale with w
        const glm::vec2 windowNdc = glm::vec2(clip) / clip.w;
        // From -1..1 to 0..1 and then to pixels counted from the lower left, the same frame
        // ReferenceToDrawable answers in.
        const glm::vec2 pixel = (windowNdc * 0.5f + 0.5f) * glm::vec2(c.drawable);
        const glm::vec2 expected = layout.ReferenceToDrawable((ndc * 0.5f + 0.5f) * ViewLayout::ReferenceSize());
        EXPECT_NEAR(pixel.x, expected.x, 1e-2f);
        EXPECT_NEAR(pixel.y, expected.y, 1e-2f);
    }
}

// The scale is the smaller of the two ratios, and the spare room is split evenly. SquarePillarbox:
// 960 / 1080 is 0.889 and 960 / 1920 is 0.5, so 0.5 wins, the picture is 540 wide and (960 - 540)
// / 2 = 210 is left on each side. TallLetterbox: the width gives 0.5, the picture is 960 high and
// (1200 - 960) / 2 = 120 is left above and below.
INSTANTIATE_TEST_SUITE_P(Windows, ViewLayoutCases,
                         ::testing::Values(LayoutCase{"Reference", {1080, 1920}, {1080, 1920}, 1.0f, {0, 0}},
                                           LayoutCase{"HalfSize", {540, 960}, {540, 960}, 0.5f, {0, 0}},
                                           LayoutCase{"HighDpi", {1080, 1920}, {540, 960}, 1.0f, {0, 0}},
                                           LayoutCase{"SquarePillarbox", {960, 960}, {960, 960}, 0.5f, {210, 0}},
                                           LayoutCase{"TallLetterbox", {540, 1200}, {540, 1200}, 0.5f, {0, 120}}),
                         [](const auto& info) { return info.param.name; });

TEST(MeshCatalog, KnowsEveryMeshOfTheContent) {
    const MeshCatalog catalog = MeshCatalog::MakeGameCatalog();
    for (const char* name : {"Firefighter", "Firespire", "Firespire_Fast", "Firespire_Brute", "Firespire_Boss",
                             "Flamering", "FirePillar", "Sparky", "Ember", "FireTrail", "FloorBurned", "Coin",
                             "EnemyProjectile", "Ground", "StageBounds", "Smoke"}) {
        const auto mesh = catalog.Build(name);
        // Asserted and not merely expected, since the mesh is dereferenced right after.
        ASSERT_TRUE(mesh) << name;
        EXPECT_GT(mesh->TriangleCount(), 4u) << name;
        // Part counts are in vertices, so together they must come to the whole vertex list;
        // vertices left out of the parts make the sum too small, and overlapping parts make it too
        // large.
        size_t inParts = 0;
        for (const auto& part : mesh->parts) inParts += part.count;
        EXPECT_EQ(inParts, mesh->vertices.size()) << name << ": every triangle belongs to a part";
        for (const auto& v : mesh->vertices)
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name << ": normals are unit length";
    }
    const auto firefighter = catalog.Build("Firefighter");
    EXPECT_EQ(firefighter->rig, "Figure");
    for (const char* part : {"Head", "Body", "ArmLeft", "ArmRight", "LegLeft", "LegRight"})
        EXPECT_TRUE(firefighter->FindPart(part)) << part;
}

TEST(MeshCatalog, TheHelmetSitsOnTheHeadWhereTheContentWearsIt) {
    const MeshCatalog catalog = MeshCatalog::MakeGameCatalog();
    const glm::vec3 worn{0.0f, 1.6f, 0.0f};  // the hat object's place on the figure
    const MeshBounds hat = BoundsOf(*catalog.Build("FirefighterHat"));
    const MeshBounds figure = BoundsOf(*catalog.Build("Firefighter"));
    // The hat is modelled around its own origin, so its bounds are raised by the 1.6 it is worn at
    // before they are compared. The brim may end between 0.1 and 0.3 below the top of the figure.
    EXPECT_NEAR(hat.min.y + worn.y, figure.max.y - 0.2f, 0.1f) << "the brim comes down to the brow";
    EXPECT_GT(hat.max.y + worn.y, figure.max.y) << "the dome covers the top of the head";
    EXPECT_NEAR((hat.min.x + hat.max.x) * 0.5f, 0.0f, 0.02f);
}

TEST(MeshCatalog, EveryMonsterHasAShapeOfItsOwn) {
    const MeshCatalog catalog = MeshCatalog::MakeGameCatalog();
    // The order matters: the comparisons at the end of the test pick the shapes by index, 0 to 3.
    const char* monsters[] = {"Firespire", "Firespire_Fast", "Firespire_Brute", "Firespire_Boss"};
    struct Shape {
        size_t triangles;
        float height, width;
    };
    std::vector<Shape> shapes;
    for (const char* name : monsters) {
        const MeshData mesh = *catalog.Build(name);
        const MeshBounds b = BoundsOf(mesh);
        shapes.push_back({mesh.TriangleCount(), b.max.y - b.min.y, b.max.x - b.min.x});
        // made for a body of radius 0.5 standing on the ground, which the content scales
        EXPECT_NEAR(b.min.y, 0.0f, 0.05f) << name;
        // A shape may stick out sideways by at most 0.25 beyond the body's radius of 0.5.
        EXPECT_LE(b.max.x, 0.75f) << name;
        EXPECT_GT(mesh.glow, 0.0f) << name << " glows as fire does";
    }
    // Each pair is compared once. Two shapes count as alike only when the triangle counts match
    // and the heights are within 0.05, so a difference in either one is enough.
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_FALSE(shapes[i].triangles == shapes[j].triangles && std::fabs(shapes[i].height - shapes[j].height) < 0.05f)
                << monsters[i] << " and " << monsters[j] << " look the same";
    EXPECT_LT(shapes[2].height, shapes[0].height) << "the brute is squat";
    EXPECT_GT(shapes[1].height, shapes[0].height) << "the fast one is tall and slim";
    EXPECT_LT(shapes[1].width, shapes[0].width);
    EXPECT_GT(shapes[3].height, shapes[1].height) << "the boss towers";
}

TEST(MeshCatalog, FlipBookFramesFallBackToTheirBaseName) {
    const MeshCatalog catalog = MeshCatalog::MakeGameCatalog();
    // A trailing frame number is dropped with or without an underscore, but a suffix that is part
    // of a known name, such as _Fast, has to stay. What remains must itself be in the catalogue:
    // NoSuchMesh_02 fails because NoSuchMesh does, and _1 leaves no base name at all.
    EXPECT_EQ(catalog.Resolve("Firespire_03"), "Firespire");
    EXPECT_EQ(catalog.Resolve("Coin7"), "Coin");
    EXPECT_EQ(catalog.Resolve("Firespire_Fast"), "Firespire_Fast");
    EXPECT_FALSE(catalog.Resolve("NoSuchMesh"));
    EXPECT_FALSE(catalog.Resolve("NoSuchMesh_02"));
    EXPECT_FALSE(catalog.Resolve("_1"));
    EXPECT_FALSE(catalog.Build(""));
}

TEST(SpriteImages, EveryNamedPictureIsMadeAndUnknownNamesAreNot) {
    // The list comes from SpriteImages itself, so a picture added there is checked without
    // touching this test.
    for (const std::string& name : SpriteImages::Names()) {
        const auto image = SpriteImages::Make(name);
        ASSERT_TRUE(image) << name;
        ASSERT_EQ(image->pixels.size(), static_cast<size_t>(image->width * image->height * 4)) << name;
        int opaque = 0, clear = 0;
        // Pixels are four bytes each with alpha last, so the walk starts at byte 3. Alpha above
        // 200 counts as opaque and below 20 as clear; values in between count as neither.
        for (size_t i = 3; i < image->pixels.size(); i += 4) {
            opaque += image->pixels[i] > 200;
            clear += image->pixels[i] < 20;
        }
        EXPECT_GT(opaque + clear, 0) << name;
        // These three are excused from having opaque pixels, though the check above still wants
        // some that are clearly opaque or clearly transparent.
        if (name != "Smoke" && name != "SoftDot" && name != "Spark") {
            EXPECT_GT(opaque, 0) << name << " shows something";
        }
    }
    EXPECT_TRUE(SpriteImages::Make(""));
    EXPECT_FALSE(SpriteImages::Make("NoSuchPicture"));
}

}  // namespace
}  // namespace frontend::testing
