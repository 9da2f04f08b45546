/*
 * Computes small RGBA pictures from formulas, looked up by name. Most entries are a function
 * giving coverage at a point of a square from -1 to 1; Render samples it at the pixel centres and
 * stores it as the alpha of a white picture. Make tries the coloured coin, then UpgradeImages,
 * then plain white and last the table, so an earlier source wins over a table entry of the same
 * name. Pictures are computed anew on each call, while the table is built once.
 */
#include "frontend/SpriteImages.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/MathUtils.h"
#include "frontend/UpgradeImages.h"

namespace frontend {

namespace {

// Coverage 0..1 at a point of the square [-1, 1]^2, y up.
using Shape = std::function<float(float x, float y)>;

// The edges may be given in falling order, which reverses the ramp: Smooth(1.0, 0.35, x) is 0 at x
// = 1 and 1 at x = 0.35. They must differ, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// An edge softened over about one pixel of a 128 picture.
float Edge(float distanceInside) { return Smooth(-0.016f, 0.016f, distanceInside); }

ImageRgba Render(int size, const Shape& shape) {
    ImageRgba image;
    image.width = image.height = size;
    image.pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Half a pixel is added to sample at centres: for size 128, column 0 gives -0.996 and
            // column 127 gives 0.996. Rows are stored from the top, so y is flipped.
            const float x = (static_cast<float>(col) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(size) * 2.0f;
            const float a = std::clamp(shape(x, y), 0.0f, 1.0f);
            uint8_t* p = &image.pixels[(static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4];
            // Transparent pixels are white too, so texture filtering does not pull dark colour
            // into the edges.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    return image;
}

// Measures the distance from an inner box shrunk by the radius. With half 1 and radius 0.3, the
// point (1, 0) is 0.3 away and gets coverage 0.5, while the corner (1, 1) is 0.42 away and gets 0.
float RoundedBox(float x, float y, float half, float radius) {
    const float qx = std::fabs(x) - (half - radius), qy = std::fabs(y) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
    return Edge(radius - outside);
}

struct Entry {
    const char* name;
    int size;
    Shape shape;
};

// Built on the first call and kept, so the returned reference stays valid.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"Circle", 128, [](float x, float y) { return Edge(1.0f - std::hypot(x, y)); }},
        {"Ring", 128,
         [](float x, float y) {
             // Multiplying the two edges keeps what is inside 1 and outside 0.72.
             const float r = std::hypot(x, y);
             return Edge(1.0f - r) * Edge(r - 0.72f);
         }},
        {"RoundedRect", 128, [](float x, float y) { return RoundedBox(x, y, 1.0f, 0.3f); }},
        {"Vignette", 128,
         [](float x, float y) {
             // clear in the middle, dark towards the edges
             return Smooth(0.55f, 1.35f, std::hypot(x, y));
         }},
        {"Arrow", 128,
         [](float x, float y) {
             // pointing up
             const float head = Edge(std::min({y + 0.05f, 0.95f - y - std::fabs(x) * 1.1f, 1.0f}));
             // The shaft reaches up to y = 0.05 and the head starts at -0.05, so they overlap and
             // leave no seam.
             const float shaft = Edge(std::min(0.28f - std::fabs(x), 0.05f - y)) * Edge(y + 0.9f);
             return std::max(head * Edge(1.0f - std::fabs(x)), shaft);
         }},
        {"Heart", 128,
         [](float x, float y) {
             // The heart is where (x² + y² - 1)³ - x²y³ is negative; the factor 1.2 shrinks it
             // into the square and 0.25 moves it down. At the centre v is about -0.82, well
             // inside.
             const float px = x * 1.2f, py = y * 1.2f + 0.25f;
             const float v = std::pow(px * px + py * py - 1.0f, 3.0f) - px * px * py * py * py;
             return Edge(-v * 0.5f);
         }},
        {"Coin", 128,
         [](float x, float y) {
             const float r = std::hypot(x, y);
             // The face has alpha 0.75 and the rim 1, so one tint shows both.
             return Edge(1.0f - r) * (0.75f + 0.25f * Edge(r - 0.72f));
         }},
        {"Star", 128,
         [](float x, float y) {
             const float a = std::atan2(y, x), r = std::hypot(x, y);
             // The cosine's absolute value repeats every 72 degrees, giving five points; the
             // radius runs from 0.55 between them to 0.97 at the tips.
             const float edge = 0.55f + 0.42f * std::pow(std::fabs(std::cos(a * 2.5f + engine::math::Pi * 0.25f)), 3.0f);
             return Edge(edge - r);
         }},
        {"BarFrame", 128, [](float x, float y) { return RoundedBox(x, y, 1.0f, 0.15f); }},
        {"BarFill", 128, [](float x, float y) { return RoundedBox(x, y, 1.0f, 0.15f) * (0.85f + 0.15f * Smooth(-1.0f, 0.6f, y)); }},
        {"DamageOverlay", 128,
         [](float x, float y) {
             // the screen's edges flush with the hurt, its middle stays clear
             const float edge = std::max(std::fabs(x), std::fabs(y));
             return Smooth(0.45f, 1.0f, edge) * 0.9f;
         }},
        {"SoftDot", 64, [](float x, float y) { return std::pow(std::max(0.0f, 1.0f - std::hypot(x, y)), 1.6f); }},
        {"Smoke", 64,
         [](float x, float y) {
             const float r = std::hypot(x, y);
             const float wobble = 0.08f * std::sin(std::atan2(y, x) * 5.0f);
             // The wobble moves the fading edge in and out by 0.08 in five lobes; the falling ramp
             // makes the middle densest, at 0.8.
             return 0.8f * Smooth(1.0f, 0.35f, r + wobble);
         }},
        {"Spark", 64,
         [](float x, float y) {
             // Two thin streaks, each fading linearly to nothing at its ends; 0.05 off the axis
             // the strength is already halved.
             const float cross = std::max(std::exp(-std::fabs(x) * 14.0f) * (1.0f - std::fabs(y)),
                                          std::exp(-std::fabs(y) * 14.0f) * (1.0f - std::fabs(x)));
             // Adds a round core that ends at radius 1 / 2.2, about 0.45.
             return std::max(cross, std::pow(std::max(0.0f, 1.0f - std::hypot(x, y) * 2.2f), 2.0f));
         }},
        {"Droplet", 64,
         [](float x, float y) {
             // a round bottom narrowing to a point at the top
             const float width = y < 0.0f ? std::sqrt(std::max(0.0f, 1.0f - y * y)) * 0.7f : 0.7f * (1.0f - y);
             // Both width formulas give 0.7 at y = 0, so the halves join without a step; at y =
             // 0.5 the half width is 0.35.
             return Edge(width - std::fabs(x)) * Edge(1.0f - std::fabs(y));
         }},
    };
    return entries;
}


// A gold coin with a darker rim, a lighter face and a glint: the one picture with colours of its
// own (a white-tinted image shows it as it is).
ImageRgba CoinIcon() {
    const int size = 128;
    ImageRgba image;
    image.width = image.height = size;
    image.pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) / size * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / size * 2.0f;
            const float r = std::hypot(x, y);
            const float rim = Edge(r - 0.78f);  // 1 on the rim
            // The glint is centred up and left at (-0.3, 0.35) and fades out a third of a unit
            // away.
            const float glint = std::pow(std::max(0.0f, 1.0f - std::hypot(x + 0.3f, y - 0.35f) * 3.0f), 2.0f);
            const float shade = 0.85f + 0.15f * y;
            float red = (1.0f - 0.25f * rim) * shade, green = (0.78f - 0.25f * rim) * shade, blue = 0.18f * shade;
            // The sum can pass 1, and a value above 255 would wrap when narrowed to a byte.
            red = std::min(1.0f, red + glint);
            green = std::min(1.0f, green + glint);
            blue = std::min(1.0f, blue + glint);
            uint8_t* p = &image.pixels[(static_cast<size_t>(row) * size + static_cast<size_t>(col)) * 4];
            p[0] = static_cast<uint8_t>(std::lround(red * 255.0f));
            p[1] = static_cast<uint8_t>(std::lround(green * 255.0f));
            p[2] = static_cast<uint8_t>(std::lround(blue * 255.0f));
            p[3] = static_cast<uint8_t>(std::lround(Edge(1.0f - r) * 255.0f));
        }
    }
    return image;
}

}  // namespace

std::optional<ImageRgba> SpriteImages::Make(const std::string& name) {
    if (name == "CoinIcon") return CoinIcon();
    if (auto picture = UpgradeImages::Make(name)) return picture;
    if (name.empty()) {
        ImageRgba white;
        white.width = white.height = 2;
        // 2 x 2 pixels of 4 bytes make the 16.
        white.pixels.assign(16, 255);
        return white;
    }
    for (const auto& entry : Entries())
        if (name == entry.name) return Render(entry.size, entry.shape);
    return std::nullopt;
}

std::vector<std::string> SpriteImages::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Entries()) names.emplace_back(entry.name);
    // Table entries list themselves, but a picture Make handles apart has to be added here by
    // hand. The empty name is left out.
    names.emplace_back("CoinIcon");
    for (std::string& name : UpgradeImages::Names()) names.push_back(std::move(name));
    return names;
}

}  // namespace frontend
