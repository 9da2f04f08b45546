/*
 * Draws the application icon at several sizes and checks its shape and colours by counting pixels,
 * not by comparing with a stored picture.
 */
#include <gtest/gtest.h>

#include "frontend/AppIcon.h"
#include "tests/support/CaseName.h"

namespace frontend::testing {
namespace {

struct Pixel {
    int r, g, b, a;
};

// Rows follow one another with four bytes per pixel. There is no bounds check, so the tests assert
// the dimensions before reading.
Pixel At(const ImageRgba& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

struct SizeCase {
    const char* name;
    int size;
};
class AppIconSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AppIconSizes, ARoundedSquareWithAFlameAndADropOfWater) {
    const int size = GetParam().size;
    const ImageRgba icon = AppIcon::Draw(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(size * size * 4));
    EXPECT_EQ(At(icon, 0, 0).a, 0) << "the corners are cut round";
    EXPECT_EQ(At(icon, size - 1, size - 1).a, 0);
    EXPECT_EQ(At(icon, size / 2, size / 2).a, 255);
    int flame = 0, water = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Pixel p = At(icon, x, y);
            // Only fully opaque pixels count, which leaves out the smoothed edge. No pixel can be
            // both, as flame needs red above 200 and water below 120.
            if (p.a == 255 && p.r > 200 && p.g < 160 && p.b < 80) ++flame;
            if (p.a == 255 && p.b > 180 && p.r < 120) ++water;
        }
    }
    // The limits grow with the area: at size 64 more than 136 flame and 68 water pixels are
    // needed.
    EXPECT_GT(flame, size * size / 30) << "orange flame";
    EXPECT_GT(water, size * size / 60) << "blue water";
}

const SizeCase c_Sizes[] = {{"Window", 64}, {"Small", 48}, {"Large", 256}};
INSTANTIATE_TEST_SUITE_P(Sizes, AppIconSizes, ::testing::ValuesIn(c_Sizes), testsupport::CaseName());

TEST(AppIconTest, ASizeBelowOnePixelDrawsOnePixel) {
    const ImageRgba icon = AppIcon::Draw(0);
    EXPECT_EQ(icon.width, 1);
    EXPECT_EQ(icon.pixels.size(), 4u);
}

}  // namespace
}  // namespace frontend::testing
