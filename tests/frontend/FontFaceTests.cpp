/*
 * Checks how text turns into pixels, from decoding UTF-8 bytes to laying out and rasterising lines
 * with a loaded font. The decoding cases are table-driven and need no font. The drawing tests
 * share a fixture that loads the system's default font before each test and skips the test when
 * that fails. They judge the returned image by its line count, size and ink rather than by exact
 * pixels, so they don't depend on precise glyph shapes. Loading failures are tested apart, on a
 * face that never gets a font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "frontend/FontFace.h"
#include "frontend/TextRenderer.h"
#include "tests/support/CaseName.h"

namespace frontend::testing {
namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    std::u32string expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesTheCodePointsAndOneReplacementPerBrokenByte) {
    EXPECT_EQ(FontFace::DecodeUtf8(GetParam().text), GetParam().expected);
}

// Malformed input gives one U+FFFD per byte, not per sequence: CutShort keeps x and turns the two
// leftover bytes into two. Overlong would spell a slash in two bytes, Surrogate is U+D800 and the
// last case is U+110000, just past the end of Unicode. Literals are split before "5" and "b"
// because a hex escape would swallow those digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Decoding,
    ::testing::Values(Utf8Case{"Ascii", "Wave 3", U"Wave 3"},
                      Utf8Case{"TwoBytes", "caf\xc3\xa9", U"caf\u00e9"},
                      Utf8Case{"ThreeBytes", "\xe2\x82\xac" "5", U"\u20ac5"},
                      Utf8Case{"FourBytes", "\xf0\x9f\x94\xa5", U"\U0001F525"},
                      Utf8Case{"StrayBytes", "a\xff\xfe" "b", U"a\uFFFD\uFFFDb"},
                      Utf8Case{"CutShort", "x\xe2\x82", U"x\uFFFD\uFFFD"},
                      Utf8Case{"Overlong", "\xc0\xaf", U"\uFFFD\uFFFD"},
                      Utf8Case{"Surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"PastTheLastCodePoint", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    testsupport::CaseName());

class FontFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto file = TextRenderer::SystemFontDirectory() / TextRenderer::c_DefaultFontFile;
        std::string error;
        if (!face.Load(file, error)) GTEST_SKIP() << error << " (install fonts-dejavu-core)";
    }

    // The leftmost and rightmost columns with ink in rows [top, bottom).
    static std::pair<int, int> InkColumns(const TextImage& image, int top, int bottom) {
        // Starts as an empty range: with no ink the result is {width, -1}, so low > high tells the
        // caller nothing was found.
        int low = image.width, high = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.alpha[static_cast<size_t>(y * image.width + x)] > 64) {
                    low = std::min(low, x);
                    high = std::max(high, x);
                }
        return {low, high};
    }

    FontFace face;
};

TEST_F(FontFaceTest, LinesBreakAtLineBreaksAndAtSpacesThatKeepTheWidth) {
    const TextImage one = face.Draw("three words that wrap", 40, 0, TextAlign::Left);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.height, face.LineSkip(40));

    const TextImage broken = face.Draw("one\ntwo", 40, 0, TextAlign::Left);
    EXPECT_EQ(broken.lines, 2);
    EXPECT_EQ(broken.height, 2 * face.LineSkip(40));

    // Half the unwrapped width forces at least one break; a limit of 0, as above, means no
    // wrapping.
    const int limit = one.width / 2;
    const TextImage wrapped = face.Draw("three words that wrap", 40, limit, TextAlign::Left);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_LE(wrapped.width, limit + 1) << "a wrapped line is wider than the box";
}

TEST_F(FontFaceTest, AWordWiderThanTheBoxIsCutBetweenLetters) {
    const TextImage image = face.Draw("Extinguisher", 40, 60, TextAlign::Left);
    EXPECT_GE(image.lines, 3);
    EXPECT_LE(image.width, 61);
}

TEST_F(FontFaceTest, ShortLinesSitWhereTheirAlignmentPutsThem) {
    const int skip = face.LineSkip(40);
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        const TextImage image = face.Draw("WWWWWWWW\ni", 40, 0, align);
        ASSERT_EQ(image.lines, 2);
        // Rows from skip up to 2 * skip hold only the second line, the short "i". In an image 320
        // wide its centre must lie below 80, within 32 of 160, or above 240.
        const auto [low, high] = InkColumns(image, skip, 2 * skip);
        ASSERT_LE(low, high) << "the second line has no ink";
        const int centre = (low + high) / 2;
        if (align == TextAlign::Left) {
            EXPECT_LT(centre, image.width / 4);
        } else if (align == TextAlign::Center) {
            EXPECT_NEAR(centre, image.width / 2, image.width / 10);
        } else {
            EXPECT_GT(centre, image.width * 3 / 4);
        }
    }
}

TEST_F(FontFaceTest, NothingToDrawGivesNoImageAndHugeTextStaysInsideTheLimit) {
    EXPECT_EQ(face.Draw("", 40, 0, TextAlign::Left).width, 0);
    const TextImage blank = face.Draw("   ", 40, 0, TextAlign::Left);
    EXPECT_TRUE(std::all_of(blank.alpha.begin(), blank.alpha.end(), [](uint8_t a) { return a == 0; }));
    // Far wider than an image may be, so the width is clamped, and the alpha buffer must match the
    // clamped size.
    const TextImage huge = face.Draw(std::string(400, 'W'), 200, 0, TextAlign::Left);
    EXPECT_EQ(huge.width, FontFace::c_MaxImageSide);
    EXPECT_EQ(huge.alpha.size(), static_cast<size_t>(huge.width) * static_cast<size_t>(huge.height));
}

TEST(FontFaceLoad, AFileThatIsNoFontIsRefusedWithItsName) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("douse-font-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto notAFont = dir / "notes.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(notAFont) << "these are notes, not glyphs";
    FontFace face;
    std::string error;
    // EXPECT rather than ASSERT from here on, so a failure still reaches the folder's removal.
    EXPECT_FALSE(face.Load(notAFont, error));
    EXPECT_NE(error.find("notes.ttf"), std::string::npos) << error;
    EXPECT_FALSE(face.Load(dir, error)) << "a folder is no font";
    EXPECT_FALSE(face.Load(dir / "missing.ttf", error));
    EXPECT_FALSE(face.Loaded());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace frontend::testing
