/*
 * Paints the upgrade icons and card panels in code, from shapes given as distance functions that
 * are positive inside and negative outside. Make finds the name in a table, sets up a Painter and
 * calls the entry's paint function, which lays shapes one over another, so the order of its calls
 * is the order of the layers. The painter turns each distance into edge coverage and blends
 * premultiplied colours, and Image converts the result to straight 8-bit RGBA. Icons are painted
 * in a square from -1 to 1, panels in pixels from the centre.
 */
#include "frontend/UpgradeImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float c_Pi = 3.14159265358979f;

// ---- signed distances, positive inside ------------------------------------------------------

float Circle(vec2 p, vec2 centre, float radius) { return radius - glm::length(p - centre); }

// Exact only on the rim: scaling by the smaller radius understates distances along the longer
// axis. With radii 0.34 and 0.22, an outline of 0.05 comes out about 0.077 wide at the long ends.
// Neither radius may be 0.
float Ellipse(vec2 p, vec2 centre, vec2 radii) {
    return (1.0f - glm::length((p - centre) / radii)) * std::min(radii.x, radii.y);
}

// `half` is half the size, and the rounding must not exceed its smaller side. The box is shrunk by
// the rounding and the distance grown back by it, which rounds the corners. At the centre of a box
// with half (0.56, 0.19) and rounding 0.05, q is (-0.51, -0.14), so the answer is 0.14 + 0.05 =
// 0.19, the way to the nearest edge.
float Box(vec2 p, vec2 centre, vec2 half, float rounding = 0.0f) {
    const vec2 q = glm::abs(p - centre) - (half - vec2(rounding));
    const float outside = glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
    return -outside;
}

float Capsule(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 ab = b - a;
    // How far along the segment the nearest point lies; the clamp to 0..1 gives the round ends.
    // The two ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return radius - glm::length(p - a - ab * h);
}

// A radius of 0.74 and a half width of 0.09 cover the band from 0.65 to 0.83; the value never
// exceeds halfWidth, which the masks below rely on.
float Ring(vec2 p, vec2 centre, float radius, float halfWidth) {
    return halfWidth - std::fabs(glm::length(p - centre) - radius);
}

// Distance to the nearest edge, with the sign flipped for each edge crossed by a horizontal line
// from p. Concave outlines and either winding work. The list must not be empty, and neighbouring
// points must differ, or an edge of no length divides by zero. Distances stay squared until the
// end, so one square root is enough.
float Polygon(vec2 p, const std::vector<vec2>& points) {
    float d = glm::dot(p - points[0], p - points[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
        const vec2 e = points[j] - points[i];
        const vec2 w = p - points[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end is compared with >= and the other with <, so a corner exactly at the height of p
        // counts for one edge and not twice.
        const bool c1 = p.y >= points[i].y, c2 = p.y < points[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return -sign * std::sqrt(d);  // the polygon's own sign is negative inside
}

// Corners alternate between the outer and inner radius, starting straight up: 5 points give 10
// corners, 36 degrees apart. `turn` is in radians, anticlockwise.
std::vector<vec2> StarPoints(int points, float outer, float inner, vec2 centre = vec2(0.0f), float turn = 0.0f) {
    std::vector<vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = c_Pi * 0.5f + turn + static_cast<float>(i) * c_Pi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back(centre + vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return out;
}

float Heart(vec2 p, vec2 centre, float size) {
    // two round lobes over a point, about `size` across each way from the centre
    const vec2 q = (p - centre) / size;
    static const std::vector<vec2> c_Point = {{-0.8f, 0.16f}, {0.8f, 0.16f}, {0.0f, -0.86f}};
    const float lobes = std::max(Circle(q, {-0.4f, 0.3f}, 0.43f), Circle(q, {0.4f, 0.3f}, 0.43f));
    // The shape is measured in units of its own size; multiplying back gives picture units, so
    // outline and smoothing are equally wide on a large and a small heart.
    return std::max(lobes, Polygon(q, c_Point)) * size;
}

// With positive inside, the larger distance joins shapes, the smaller one keeps their overlap, and
// a minus sign swaps inside and outside. The paint functions cut and combine their shapes by these
// three rules.
float Union(std::initializer_list<float> distances) { return std::max(distances); }

// ---- painting ------------------------------------------------------------------------------

using Distance = std::function<float(vec2)>;
using Colour = std::function<vec4(vec2)>;

Colour Flat(vec4 colour) {
    return [colour](vec2) { return colour; };
}
// Lighter at the top, darker at the bottom.
Colour Shaded(vec4 colour, float depth = 0.25f) {
    // At depth 0.25 the factor is 1 at y = 1, 0.875 in the middle and 0.75 at y = -1. It expects y
    // between -1 and 1, so it suits icons and not panels painted in pixels.
    return [colour, depth](vec2 p) {
        const float k = 1.0f - depth * (0.5f - 0.5f * p.y);
        return vec4(glm::vec3(colour) * k, colour.w);
    };
}

const vec4 c_Outline{0.04f, 0.05f, 0.1f, 0.92f};
// In icon units: on a 192 pixel icon this is 7.2 pixels.
constexpr float c_OutlineWidth = 0.075f;

// A picture being painted, premultiplied, in the square [-1, 1]^2 with y up (icons), or in pixels
// from the centre (panels).
class Painter {
public:
    Painter(int width, int height, bool pixelUnits) : width_(width), height_(height), pixelUnits_(pixelUnits) {
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), vec4(0.0f));
        // Units per pixel, taken from the height: about 0.0104 for a 192 pixel icon. Coverage
        // divides by it, so edges are one pixel soft in either kind of unit.
        pixelSize_ = pixelUnits ? 1.0f : 2.0f / static_cast<float>(height);
    }

    // Answers the pixel's centre, with rows counted from the top but y pointing up. Column 0, row
    // 0 of a 192 pixel icon is (-95.5, 95.5) in pixels and about (-0.995, 0.995) in icon units.
    vec2 PointOf(int col, int row) const {
        const float x = static_cast<float>(col) + 0.5f - static_cast<float>(width_) * 0.5f;
        const float y = static_cast<float>(height_) * 0.5f - (static_cast<float>(row) + 0.5f);
        return pixelUnits_ ? vec2(x, y) : vec2(x, y) * pixelSize_;
    }

    void Paint(const Distance& shape, const Colour& colour) { Paint(shape, colour, 0.0f); }

    // The shape with a dark outline round it, so it reads on any card colour.
    void Outlined(const Distance& shape, const Colour& colour, float width = c_OutlineWidth) {
        Paint(shape, colour, width);
    }

    ImageRgba Image() const {
        ImageRgba image;
        image.width = width_;
        image.height = height_;
        image.pixels.resize(pixels_.size() * 4);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const vec4 c = pixels_[i];
            // Divides the alpha back out, since ImageRgba is filled with straight colour here:
            // half covered white is held as 0.5 in all four channels and leaves as 255, 255, 255,
            // 128. An untouched pixel has alpha 0 and must not be divided.
            const glm::vec3 straight = c.w > 0.0f ? glm::vec3(c) / c.w : glm::vec3(0.0f);
            for (int k = 0; k < 3; ++k)
                image.pixels[i * 4 + static_cast<size_t>(k)] =
                    static_cast<uint8_t>(std::lround(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
            image.pixels[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.w, 0.0f, 1.0f) * 255.0f));
        }
        return image;
    }

private:
    // One pass: the outline `outline` wide (none at 0) under the shape, each pixel's distance
    // worked out once.
    void Paint(const Distance& shape, const Colour& colour, float outline) {
        for (int row = 0; row < height_; ++row)
            for (int col = 0; col < width_; ++col) {
                const vec2 p = PointOf(col, row);
                const float d = shape(p);
                vec4& out = pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)];
                // Adding the outline width to the distance grows the shape by that much. The dark
                // colour lies under the whole shape, not just round it, so it also shows through a
                // fill whose alpha is below 1.
                if (outline > 0.0f) Over(out, c_Outline, Coverage(d + outline));
                // A pixel centre exactly on the edge is half covered; half a pixel further in it
                // is full, half a pixel out it is empty. The colour function runs only where
                // something is covered.
                const float coverage = Coverage(d);
                if (coverage > 0.0f) Over(out, colour(p), coverage);
            }
    }
    // About one pixel of smoothing across the edge.
    float Coverage(float distance) const { return std::clamp(distance / pixelSize_ + 0.5f, 0.0f, 1.0f); }
    // Blends over what is there, both premultiplied. Opaque red at coverage 0.5 over opaque white
    // gives (0.5, 0, 0, 0.5) + 0.5 * (1, 1, 1, 1) = (1, 0.5, 0.5, 1).
    static void Over(vec4& out, vec4 colour, float coverage) {
        const float a = coverage * colour.w;
        out = vec4(glm::vec3(colour) * a, a) + out * (1.0f - a);
    }

    int width_;
    int height_;
    bool pixelUnits_;
    float pixelSize_;
    std::vector<vec4> pixels_;
};

constexpr int c_IconSize = 192;

// ---- the icons -----------------------------------------------------------------------------

const vec4 c_Water{0.22f, 0.62f, 1.0f, 1.0f};
const vec4 c_Foam{0.9f, 0.97f, 1.0f, 1.0f};
const vec4 c_Gold{1.0f, 0.78f, 0.16f, 1.0f};
const vec4 c_White{1.0f, 1.0f, 1.0f, 1.0f};

// Running Shoes: a boot with speed lines behind it.
void MovementSpeed(Painter& p) {
    for (float y : {0.32f, 0.02f, -0.28f})
        p.Outlined([y](vec2 q) { return Capsule(q, {-0.92f, y}, {-0.55f, y}, 0.06f); }, Flat(c_White), 0.05f);
    const std::vector<vec2> boot = {{-0.38f, 0.78f}, {0.12f, 0.78f}, {0.14f, 0.08f}, {0.62f, -0.12f},
                                    {0.78f, -0.42f}, {-0.42f, -0.42f}};
    // Adding 0.05 swells the polygon by that much and rounds its outward corners. Capturing locals
    // by reference works because the painter calls the shape only before Outlined returns; it
    // keeps none.
    p.Outlined([&](vec2 q) { return Polygon(q, boot) + 0.05f; }, Shaded({0.95f, 0.42f, 0.14f, 1.0f}));
    p.Paint([](vec2 q) { return Box(q, {0.18f, -0.5f}, {0.62f, 0.09f}, 0.06f); }, Flat({0.2f, 0.16f, 0.14f, 1.0f}));
    p.Paint([](vec2 q) { return Box(q, {-0.13f, 0.62f}, {0.27f, 0.07f}, 0.03f); }, Flat({1.0f, 0.9f, 0.75f, 1.0f}));
}

// Fire Suit: a big red heart.
void MaxHealth(Painter& p) {
    p.Outlined([](vec2 q) { return Heart(q, {0.0f, 0.02f}, 0.95f); }, Shaded({0.93f, 0.16f, 0.22f, 1.0f}));
    p.Paint([](vec2 q) { return Ellipse(q, {-0.42f, 0.4f}, {0.14f, 0.09f}); }, Flat({1.0f, 1.0f, 1.0f, 0.7f}));
}

// First Aid: a white cross on a green disc.
void Regeneration(Painter& p) {
    p.Outlined([](vec2 q) { return Circle(q, {0.0f, 0.0f}, 0.86f); }, Shaded({0.18f, 0.78f, 0.36f, 1.0f}));
    p.Paint([](vec2 q) { return Union({Box(q, {0, 0}, {0.56f, 0.19f}, 0.05f), Box(q, {0, 0}, {0.19f, 0.56f}, 0.05f)}); },
            Flat(c_White));
}

// Lucky Coin: two gold coins, one over the other.
void Coins(Painter& p) {
    // The upper right coin is painted first, so the lower left one overlaps it.
    for (vec2 centre : {vec2(0.28f, 0.3f), vec2(-0.16f, -0.14f)}) {
        p.Outlined([centre](vec2 q) { return Circle(q, centre, 0.6f); }, Shaded({0.86f, 0.58f, 0.08f, 1.0f}));
        p.Paint([centre](vec2 q) { return Circle(q, centre, 0.45f); }, Shaded(c_Gold));
        p.Paint([centre](vec2 q) { return Box(q, centre, {0.07f, 0.24f}, 0.04f); }, Flat({0.86f, 0.58f, 0.08f, 1.0f}));
    }
}

// Training: a gold star with a glint.
void Experience(Painter& p) {
    const std::vector<vec2> star = StarPoints(5, 0.95f, 0.42f, {0.0f, -0.04f});
    p.Outlined([&](vec2 q) { return Polygon(q, star) + 0.02f; }, Shaded(c_Gold));
    const std::vector<vec2> glint = StarPoints(4, 0.22f, 0.06f, {0.55f, 0.6f});
    p.Paint([&](vec2 q) { return Polygon(q, glint); }, Flat(c_White));
}

// Second Wind: a heart inside an arrow that comes round again.
void Revive(Painter& p) {
    auto arc = [](vec2 q) {
        const float angle = std::atan2(q.y, q.x);
        // A mask: -1 wins the minimum and removes the ring, while 1 leaves it, as the ring never
        // exceeds 0.09. The opening runs from about 20 to 69 degrees, and its cut ends are hard,
        // without smoothing or outline.
        const float gap = angle > 0.35f && angle < 1.2f ? -1.0f : 1.0f;  // open at the top right
        return std::min(Ring(q, {0.0f, 0.0f}, 0.74f, 0.09f), gap);
    };
    const std::vector<vec2> head = {{0.6f, 0.25f}, {0.98f, 0.42f}, {0.62f, 0.76f}};
    p.Outlined([&](vec2 q) { return Union({arc(q), Polygon(q, head)}); }, Flat({0.4f, 0.9f, 1.0f, 1.0f}));
    p.Outlined([](vec2 q) { return Heart(q, {0.0f, 0.0f}, 0.5f); }, Shaded({1.0f, 0.42f, 0.6f, 1.0f}));
}

// Spare Gear: a red toolbox.
void BonusWeapons(Painter& p) {
    // The minimum with q.y - 0.28 keeps the upper half of the ring as a handle. The box painted
    // next reaches up to 0.30 and so covers the handle's feet.
    p.Outlined([](vec2 q) { return std::min(Ring(q, {0.0f, 0.28f}, 0.32f, 0.07f), q.y - 0.28f); }, Flat({0.7f, 0.72f, 0.78f, 1.0f}));
    p.Outlined([](vec2 q) { return Box(q, {0.0f, -0.22f}, {0.86f, 0.52f}, 0.1f); }, Shaded({0.86f, 0.2f, 0.16f, 1.0f}));
    p.Paint([](vec2 q) { return Box(q, {0.0f, 0.02f}, {0.86f, 0.045f}); }, Flat({0.35f, 0.06f, 0.05f, 1.0f}));
    p.Paint([](vec2 q) { return Box(q, {0.0f, 0.02f}, {0.16f, 0.12f}, 0.03f); }, Flat(c_Gold));
}

// Damage: an orange burst with a hot middle.
void Damage(Painter& p) {
    const std::vector<vec2> outer = StarPoints(8, 0.96f, 0.5f, {0.0f, 0.0f}, 0.2f);
    // Eight spikes stand about 0.785 radians apart, so turning this star 0.4 further than the
    // outer one points its spikes into the outer notches.
    const std::vector<vec2> inner = StarPoints(8, 0.56f, 0.28f, {0.0f, 0.0f}, 0.6f);
    p.Outlined([&](vec2 q) { return Polygon(q, outer); }, Shaded({0.98f, 0.36f, 0.1f, 1.0f}));
    p.Paint([&](vec2 q) { return Polygon(q, inner); }, Flat({1.0f, 0.9f, 0.3f, 1.0f}));
}

// Attack Speed: a lightning bolt.
void AttackSpeed(Painter& p) {
    const std::vector<vec2> bolt = {{0.3f, 0.98f},  {-0.48f, -0.06f}, {-0.04f, -0.06f},
                                    {-0.3f, -0.98f}, {0.5f, 0.16f},   {0.06f, 0.16f},
                                    {0.5f, 0.98f}};
    p.Outlined([&](vec2 q) { return Polygon(q, bolt); }, Shaded({1.0f, 0.9f, 0.2f, 1.0f}, 0.35f));
}

// Range: a red and white target.
void Range(Painter& p) {
    const vec4 red{0.9f, 0.18f, 0.18f, 1.0f};
    // The discs go from large to small; each covers the middle of the last and leaves a band of it
    // showing, so the order can't change.
    p.Outlined([](vec2 q) { return Circle(q, {0, 0}, 0.9f); }, Flat(red));
    p.Paint([](vec2 q) { return Circle(q, {0, 0}, 0.66f); }, Flat(c_White));
    p.Paint([](vec2 q) { return Circle(q, {0, 0}, 0.44f); }, Flat(red));
    p.Paint([](vec2 q) { return Circle(q, {0, 0}, 0.2f); }, Flat(c_White));
}

// Extra Jets: a bold gold plus over a row of three water drops.
void Projectiles(Painter& p) {
    for (float x : {-0.58f, 0.0f, 0.58f}) {
        // a drop: a round belly with a point on top
        const vec2 belly(x, -0.42f);
        const std::vector<vec2> point = {{x - 0.24f, -0.34f}, {x + 0.24f, -0.34f}, {x, 0.08f}};
        // The belly and the point are joined into one shape before painting; painted apart, each
        // would have an outline running through the drop.
        p.Outlined([belly, &point](vec2 q) { return std::max(Circle(q, belly, 0.27f), Polygon(q, point)); }, Shaded(c_Water));
        p.Paint([x](vec2 q) { return Ellipse(q, {x - 0.1f, -0.36f}, {0.06f, 0.09f}); }, Flat({1.0f, 1.0f, 1.0f, 0.75f}));
    }
    p.Outlined([](vec2 q) { return Union({Box(q, {0.0f, 0.5f}, {0.42f, 0.13f}, 0.04f), Box(q, {0.0f, 0.5f}, {0.13f, 0.42f}, 0.04f)}); },
               Shaded(c_Gold));
}

// Water Hose: a red hose ending in a brass nozzle, with its jet.
void WaterHose(Painter& p) {
    p.Outlined([](vec2 q) { return Capsule(q, {-0.86f, -0.62f}, {-0.22f, -0.14f}, 0.17f); }, Shaded({0.85f, 0.16f, 0.14f, 1.0f}));
    p.Outlined([](vec2 q) { return Capsule(q, {-0.24f, -0.16f}, {0.02f, 0.06f}, 0.12f); }, Shaded({0.95f, 0.72f, 0.28f, 1.0f}));
    p.Outlined([](vec2 q) { return Capsule(q, {0.08f, 0.12f}, {0.6f, 0.58f}, 0.09f); }, Flat(c_Water), 0.05f);
    for (vec2 drop : {vec2(0.8f, 0.78f), vec2(0.86f, 0.46f), vec2(0.5f, 0.86f)})
        p.Outlined([drop](vec2 q) { return Circle(q, drop, 0.09f); }, Flat(c_Water), 0.05f);
}

// Sprinkler: a head on a stem throwing drops all round.
void Sprinkler(Painter& p) {
    p.Outlined([](vec2 q) { return Box(q, {0.0f, -0.62f}, {0.1f, 0.3f}, 0.03f); }, Flat({0.55f, 0.58f, 0.64f, 1.0f}));
    p.Outlined([](vec2 q) { return Circle(q, {0.0f, -0.3f}, 0.22f); }, Shaded({0.75f, 0.78f, 0.84f, 1.0f}));
    for (int i = 0; i < 7; ++i) {
        // Seven directions from 14.4 to 165.6 degrees, 25.2 apart, so the fan stays above the
        // horizontal. Each carries a near drop and a larger far one.
        const float angle = c_Pi * (0.08f + 0.84f * static_cast<float>(i) / 6.0f);
        const vec2 direction(std::cos(angle), std::sin(angle));
        for (float distance : {0.52f, 0.82f}) {
            const vec2 drop = vec2(0.0f, -0.3f) + direction * distance;
            const float size = distance < 0.6f ? 0.08f : 0.105f;
            p.Outlined([drop, size](vec2 q) { return Circle(q, drop, size); }, Flat(c_Water), 0.045f);
        }
    }
}

// Nitrogen Bomb: a frosty snowflake.
void NitrogenBomb(Painter& p) {
    auto flake = [](vec2 q) {
        // Starts clearly outside, then keeps the largest distance over six arms, 60 degrees apart
        // and the first straight up. Each arm has two twigs that leave it at 0.5 and end 0.2 to
        // either side at 0.72.
        float d = -1.0f;
        for (int i = 0; i < 6; ++i) {
            const float angle = c_Pi / 3.0f * static_cast<float>(i) + c_Pi * 0.5f;
            const vec2 arm(std::cos(angle), std::sin(angle));
            const vec2 side(-arm.y, arm.x);
            d = std::max(d, Capsule(q, {0.0f, 0.0f}, arm * 0.86f, 0.075f));
            d = std::max(d, Capsule(q, arm * 0.5f, arm * 0.72f + side * 0.2f, 0.06f));
            d = std::max(d, Capsule(q, arm * 0.5f, arm * 0.72f - side * 0.2f, 0.06f));
        }
        return std::max(d, Circle(q, {0.0f, 0.0f}, 0.18f));
    };
    p.Outlined(flake, Shaded({0.72f, 0.95f, 1.0f, 1.0f}, 0.2f));
}

// Tidal Wave: a wave rising from the left and curling over to the right, with foam on its crest.
void Tsunami(Painter& p) {
    auto wave = [](vec2 q) {
        const float crest = Circle(q, {-0.05f, 0.02f}, 0.8f);
        const float hollow = Circle(q, {0.3f, 0.1f}, 0.4f);
        const float open = std::min(q.x - 0.3f, 0.1f - q.y);  // below the lip, to the right
        // The crest's disc, less the hollow and less everything right of 0.3 and below 0.1, which
        // leaves the curling lip. The sea is joined on afterwards, so the cuts do not touch it.
        const float curl = std::min({crest, -hollow, -open});
        const float sea = Box(q, {0.0f, -0.7f}, {0.95f, 0.22f}, 0.08f);
        return std::max(curl, sea);
    };
    p.Outlined(wave, Shaded(c_Water, 0.5f));
    p.Paint([](vec2 q) {
        // The angle is taken round the crest's own centre, (-0.05, 0.02), and the foam is kept
        // from about 6 to 138 degrees. Its ring spans 0.65 to 0.79, just within the crest's radius
        // of 0.8.
        const float angle = std::atan2(q.y - 0.02f, q.x + 0.05f);
        return std::min(Ring(q, {-0.05f, 0.02f}, 0.72f, 0.07f), angle > 0.1f && angle < 2.4f ? 1.0f : -1.0f);
    }, Flat(c_Foam));
    for (vec2 drop : {vec2(0.72f, 0.02f), vec2(0.86f, 0.2f)})
        p.Paint([drop](vec2 q) { return Circle(q, drop, 0.07f); }, Flat(c_Foam));
}

// Ocean Fairy: a little figure with four wings and a sparkle.
void OceanFairy(Painter& p) {
    const vec4 wing{0.55f, 0.95f, 0.9f, 0.85f};
    // One pass for each side, mirrored by the sign of x. The wings come before the body, which
    // then covers their roots.
    for (float side : {-1.0f, 1.0f}) {
        p.Outlined([side](vec2 q) { return Ellipse(q, {side * 0.38f, 0.2f}, {0.34f, 0.22f}); }, Flat(wing), 0.05f);
        p.Outlined([side](vec2 q) { return Ellipse(q, {side * 0.3f, -0.22f}, {0.24f, 0.16f}); }, Flat(wing), 0.05f);
    }
    p.Outlined([](vec2 q) { return Ellipse(q, {0.0f, -0.08f}, {0.13f, 0.34f}); }, Shaded({0.2f, 0.55f, 0.85f, 1.0f}));
    p.Outlined([](vec2 q) { return Circle(q, {0.0f, 0.44f}, 0.17f); }, Flat({1.0f, 0.86f, 0.72f, 1.0f}));
    const std::vector<vec2> sparkle = StarPoints(4, 0.22f, 0.06f, {0.62f, 0.66f});
    p.Paint([&](vec2 q) { return Polygon(q, sparkle); }, Flat({1.0f, 0.95f, 0.55f, 1.0f}));
}

// Bubble Shield: a clear bubble with a bright rim and a shine.
void Bubble(Painter& p) {
    // Painted without an outline, because the dark colour would lie under the whole disc and show
    // through an alpha of 0.35.
    p.Paint([](vec2 q) { return Circle(q, {0, 0}, 0.9f); }, Flat({0.55f, 0.85f, 1.0f, 0.35f}));
    p.Outlined([](vec2 q) { return Ring(q, {0, 0}, 0.84f, 0.07f); }, Flat({0.6f, 0.92f, 1.0f, 1.0f}), 0.05f);
    p.Paint([](vec2 q) {
        const float angle = std::atan2(q.y, q.x);
        // The same kind of mask as above keeps the shine between about 103 and 166 degrees, at the
        // upper left.
        return std::min(Ring(q, {0, 0}, 0.6f, 0.07f), angle > 1.8f && angle < 2.9f ? 1.0f : -1.0f);
    }, Flat(c_White));
    p.Outlined([](vec2 q) { return Circle(q, {0.5f, -0.5f}, 0.12f); }, Flat({0.7f, 0.95f, 1.0f, 0.9f}), 0.04f);
}

// One row of the icon table; the name is what Make compares, letter for letter.
struct Icon {
    const char* name;
    void (*paint)(Painter&);
};

const std::vector<Icon>& Icons() {
    // Built on the first call and kept. A new icon needs an entry here to be found by Make, and
    // the order is the one IconNames answers.
    static const std::vector<Icon> icons = {
        {"Icons/MovementSpeed", MovementSpeed}, {"Icons/MaxHealth", MaxHealth}, {"Icons/Regeneration", Regeneration},
        {"Icons/Coins", Coins},                 {"Icons/Experience", Experience}, {"Icons/Revive", Revive},
        {"Icons/BonusWeapons", BonusWeapons},   {"Icons/Damage", Damage},       {"Icons/AttackSpeed", AttackSpeed},
        {"Icons/Range", Range},                 {"Icons/Projectiles", Projectiles},                 {"Icons/WaterHose", WaterHose}, {"Icons/Sprinkler", Sprinkler},
        {"Icons/NitrogenBomb", NitrogenBomb},   {"Icons/Tsunami", Tsunami},     {"Icons/OceanFairy", OceanFairy},
        {"Icons/Bubble", Bubble},
    };
    return icons;
}

// ---- the card's panels, in pixels at the card's own shape ------------------------------------

struct Panel {
    const char* name;
    int width;
    int height;
    // `half` is half the panel's width and height in pixels, so a shape reaching from -half to
    // half fills the picture.
    void (*paint)(Painter&, vec2 half);
};

void CardFace(Painter& p, vec2 half) {
    p.Paint([half](vec2 q) { return Box(q, {0, 0}, half, 22.0f); }, [half](vec2 q) {
        // Grey rises from 0.86 at the bottom edge to 1 at the top. Dividing by half.y brings the
        // pixels to the range -1 to 1.
        const float k = 0.86f + 0.14f * (q.y / half.y * 0.5f + 0.5f);
        return vec4(k, k, k, 1.0f);
    });
}

void CardFrame(Painter& p, vec2 half) {
    // The overlap of the outer box and the outside of an inner one, which leaves a band 6 pixels
    // wide. The inner rounding is 22 - 6 = 16, so the band keeps its width round the corners.
    p.Paint([half](vec2 q) { return std::min(Box(q, {0, 0}, half, 22.0f), -Box(q, {0, 0}, half - vec2(6.0f), 16.0f)); },
            Flat(c_White));
}

void CardGlow(Painter& p, vec2 half) {
    // solid over the card, fading out over the margin round it
    const vec2 card = half - vec2(8.0f);
    const float margin = 8.0f;
    p.Paint([half](vec2 q) { return Box(q, {0, 0}, half); }, [card, margin](vec2 q) {
        const float outside = -Box(q, {0, 0}, card, 20.0f);
        // The shape fills the whole picture, so this alpha alone draws the glow. Squaring makes it
        // fall faster near the card: 4 pixels out, halfway, a is 0.5 and the alpha 0.25.
        const float a = 1.0f - std::clamp(outside / margin, 0.0f, 1.0f);
        return vec4(1.0f, 1.0f, 1.0f, a * a);
    });
}

void Badge(Painter& p, vec2 half) {
    p.Paint([half](vec2 q) { return Box(q, {0, 0}, half, 12.0f); }, Flat(c_White));
}

const std::vector<Panel>& Panels() {
    // Sizes are in pixels and fix the corners' look: the roundings in the paint functions are
    // pixel counts too and do not scale with them.
    static const std::vector<Panel> panels = {
        {"CardFace", 384, 125, CardFace},
        {"CardFrame", 384, 125, CardFrame},
        {"CardGlow", 360, 128, CardGlow},
        {"Badge", 124, 54, Badge},
    };
    return panels;
}

}  // namespace

// Icons are searched before panels and the first equal name wins. Each call paints the picture
// anew, running every shape over every pixel, so a caller that needs it often should keep the
// result. An unknown name answers nullopt.
std::optional<ImageRgba> UpgradeImages::Make(const std::string& name) {
    for (const Icon& icon : Icons()) {
        if (name != icon.name) continue;
        Painter painter(c_IconSize, c_IconSize, false);
        icon.paint(painter);
        return painter.Image();
    }
    for (const Panel& panel : Panels()) {
        if (name != panel.name) continue;
        Painter painter(panel.width, panel.height, true);
        // Panels are measured from the centre, so the paint function gets half the size: 384 by
        // 125 becomes (192, 62.5).
        panel.paint(painter, vec2(static_cast<float>(panel.width), static_cast<float>(panel.height)) * 0.5f);
        return painter.Image();
    }
    return std::nullopt;
}

std::vector<std::string> UpgradeImages::IconNames() {
    std::vector<std::string> names;
    for (const Icon& icon : Icons()) names.emplace_back(icon.name);
    return names;
}

// Lists the names Make can paint, icons first and then panels, read from the same tables so the
// two can't drift apart.
std::vector<std::string> UpgradeImages::Names() {
    std::vector<std::string> names = IconNames();
    for (const Panel& panel : Panels()) names.emplace_back(panel.name);
    return names;
}

}  // namespace frontend
