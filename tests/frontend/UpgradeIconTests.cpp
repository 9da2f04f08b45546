/*
 * Checks the upgrade icons at three distances: as raw pixels, as small thumbnails compared pair by
 * pair, and as they come out of a rendered window. The first two tests work on images in memory;
 * the last runs in WindowFixture, which skips it when no display can be had, and reads its result
 * from the captured frame. The card's blue is written out in Thumbnail, on the discs and, as
 * bytes, in the final pixel check, so a change to one has to be made in the others too.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ui/UpgradeIcons.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/SpriteImages.h"
#include "frontend/UpgradeImages.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

// An icon shrunk to a small grid of colours over a card's blue, as a player sees it from afar.
std::vector<glm::vec3> Thumbnail(const ImageRgba& image, int cells) {
    const glm::vec3 card{0.13f, 0.2f, 0.32f};
    std::vector<glm::vec3> sums(static_cast<size_t>(cells * cells), glm::vec3(0.0f));
    std::vector<int> counts(sums.size(), 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
            const float a = p[3] / 255.0f;
            // Blends by alpha over the card, so transparent pixels count as card blue and an
            // icon's outline weighs in the comparison as well as its colours.
            const glm::vec3 colour = glm::vec3(p[0], p[1], p[2]) / 255.0f * a + card * (1.0f - a);
            // Multiplying before dividing keeps the integer result within 0 to cells - 1. With a
            // width of 256 and 8 cells, x = 255 gives 2040 / 256 = 7, the last column.
            const size_t cell = static_cast<size_t>(y * cells / image.height * cells + x * cells / image.width);
            sums[cell] += colour;
            ++counts[cell];
        }
    // An image with fewer pixels than cells along a side leaves some cells without a sample; the
    // minimum of 1 keeps those black instead of dividing by zero.
    for (size_t i = 0; i < sums.size(); ++i) sums[i] /= static_cast<float>(std::max(counts[i], 1));
    return sums;
}

// Mean distance in RGB per cell: 0 for equal thumbnails, about 1.73 at most, between black and
// white. Both lists need the same cell count, and it must not be zero.
float Difference(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float total = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) total += glm::length(a[i] - b[i]);
    return total / static_cast<float>(a.size());
}

TEST(UpgradeIcons, EveryIconTheContentNamesIsDrawn) {
    for (std::string_view path : content::UpgradeIcons::All()) {
        const auto image = SpriteImages::Make(std::string(path));
        ASSERT_TRUE(image) << path << " has no picture";
        int shown = 0;
        // Pixels are four bytes each, so starting at 3 and stepping by 4 visits just the alpha
        // values.
        for (size_t i = 3; i < image->pixels.size(); i += 4) shown += image->pixels[i] > 200;
        // More than an eighth of the area has to be nearly opaque; for a 256 x 256 picture that
        // means over 8192 pixels.
        EXPECT_GT(shown, image->width * image->height / 8) << path << " is mostly empty";
    }
    const std::vector<std::string> drawn = UpgradeImages::IconNames();
    // The loop goes from named paths to pictures; this covers the other direction, by count and
    // not by comparing names.
    EXPECT_EQ(drawn.size(), content::UpgradeIcons::All().size()) << "an icon is drawn that no upgrade names";
}

// Shrunk to 8 x 8 cells, every two icons still differ plainly in shape or colour.
TEST(UpgradeIcons, EveryTwoIconsDifferAtCardSize) {
    const std::vector<std::string> names = UpgradeImages::IconNames();
    std::vector<std::vector<glm::vec3>> thumbnails;
    for (const std::string& name : names) thumbnails.push_back(Thumbnail(*UpgradeImages::Make(name), 8));
    // Starts far above any possible difference, so the first pair compared replaces it.
    float closest = 1e9f;
    std::string pair;
    // Starting j after i takes each pair once and never sets an icon against itself. Thumbnails
    // share their index with names, which lets the message name the closest pair.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            const float d = Difference(thumbnails[i], thumbnails[j]);
            if (d < closest) {
                closest = d;
                pair = names[i] + " and " + names[j];
            }
        }
    RecordProperty("closestPair", pair);
    EXPECT_GT(closest, 0.12f) << pair << " look alike";
}

// All icons on card-coloured discs in a window: each cell shows colours of its own and the texture
// library is never short of a picture.
TEST_F(WindowFixture, TheIconsAreDrawnOnTheirCards) {
    const std::vector<std::string> names = UpgradeImages::IconNames();
    const int columns = 4;
    const float cell = 250.0f;
    std::vector<engine::RectTransform*> icons;
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0, 10, 10}, {0, 0, 0});
        engine::RectTransform& root = engine::RectTransform::Create(scene, "Gallery");
        root.GetGameObject().AddComponent<engine::Canvas>();
        for (size_t i = 0; i < names.size(); ++i) {
            // Four columns filled from the top row down: icon 5 lands in column 1 of row 1, at x =
            // 290 and y = 1450.
            const float x = 40.0f + static_cast<float>(i % columns) * cell;
            const float y = 1700.0f - static_cast<float>(i / columns) * cell;
            engine::RectTransform& disc = engine::RectTransform::Create(scene, "Disc", &root.GetTransform());
            disc.Place({0, 0}, {x, y}, {220, 220});
            disc.GetGameObject().AddComponent<engine::Image>("Circle").SetColor({0.13f, 0.2f, 0.32f, 1.0f});
            engine::RectTransform& icon = engine::RectTransform::Create(scene, names[i], &disc.GetTransform());
            icon.Place({0.5f, 0.5f}, {0, 0}, {184, 184});
            icon.GetGameObject().AddComponent<engine::Image>(names[i]);
            icons.push_back(&icon);
        }
    });
    // Capturing starts before the window opens, so messages from opening and from both frames are
    // seen.
    engine::LogCapture log;
    OpenWindow(540, 960);
    // RunFrames captures the last frame it runs, so the pixels below come from the second one.
    RunFrames(2);
    EXPECT_FALSE(log.Contains("[TextureLibrary]")) << "a picture is missing";
    // The disc's colour in bytes: 0.13, 0.2 and 0.32 times 255 round to 33, 51 and 82.
    const Rgb disc{33, 51, 82};
    for (size_t i = 0; i < icons.size(); ++i) {
        const engine::Rect rect = icons[i]->CanvasRect();
        int own = 0, samples = 0;
        // Samples a grid 12 apart, kept 20 inside the edges. A rect 184 wide gives 12 steps a side
        // and 144 samples, of which more than 28 must differ from the disc.
        for (float x = rect.min.x + 20.0f; x < rect.max.x - 20.0f; x += 12.0f)
            for (float y = rect.min.y + 20.0f; y < rect.max.y - 20.0f; y += 12.0f, ++samples)
                own += !PixelAtReference({x, y}).Near(disc, 20);
        EXPECT_GT(own, samples / 5) << names[i] << " does not show on its card";
    }
}

}  // namespace
}  // namespace frontend::testing
