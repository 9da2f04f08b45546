#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/PictureAtlas.h"
#include "frontend/TextRenderer.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

// Reads a texture's texels back through a framebuffer (the front end itself never reads them).
class TextureReader {
public:
    // Looks the entry points up in the current context.
    void Load() {
        load(genFramebuffers_, "glGenFramebuffers");
        load(bindFramebuffer_, "glBindFramebuffer");
        load(framebufferTexture2D_, "glFramebufferTexture2D");
        load(deleteFramebuffers_, "glDeleteFramebuffers");
    }
    bool Ready() const { return genFramebuffers_ && bindFramebuffer_ && framebufferTexture2D_ && deleteFramebuffers_; }

    // The texels of a rectangle, rows from the bottom, RGBA.
    std::vector<uint8_t> Read(GLuint texture, int x, int y, int width, int height) const {
        GLuint framebuffer = 0;
        genFramebuffers_(1, &framebuffer);
        bindFramebuffer_(GL_FRAMEBUFFER, framebuffer);
        framebufferTexture2D_(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        std::vector<uint8_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        bindFramebuffer_(GL_FRAMEBUFFER, 0);
        deleteFramebuffers_(1, &framebuffer);
        return texels;
    }

private:
    template <class F>
    static void load(F& into, const char* name) {
        into = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    }
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers_ = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer_ = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D_ = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers_ = nullptr;
};

// A picture whose every pixel says which picture it is and where it sits in it.
ImageRgba Numbered(int id, int width, int height) {
    ImageRgba picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(id);
            p[1] = static_cast<uint8_t>(x * 7);
            p[2] = static_cast<uint8_t>(y * 11);
            p[3] = static_cast<uint8_t>(255 - id);
        }
    return picture;
}

class PictureAtlasTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        LoadScene([](engine::Scene&) {});
        OpenWindow();
        reader_.Load();
        ASSERT_TRUE(reader_.Ready());
    }

    // What the region holds, rows from the top, as the picture it came from; with `framed`, the
    // ring of texels round it too.
    ImageRgba ReadBack(const PictureAtlas::Region& region, int side, int frame = 0) const {
        const int width = static_cast<int>(region.size.x) + 2 * frame, height = static_cast<int>(region.size.y) + 2 * frame;
        const int x = static_cast<int>(std::lround(region.uvMin.x * static_cast<float>(side))) - frame;
        const int y = static_cast<int>(std::lround(region.uvMin.y * static_cast<float>(side))) - frame;
        const std::vector<uint8_t> texels = reader_.Read(region.texture, x, y, width, height);
        ImageRgba picture;
        picture.width = width;
        picture.height = height;
        picture.pixels.resize(texels.size());
        const size_t row = static_cast<size_t>(width) * 4;
        for (int r = 0; r < height; ++r)
            std::copy_n(&texels[static_cast<size_t>(height - 1 - r) * row], row, &picture.pixels[static_cast<size_t>(r) * row]);
        return picture;
    }

    TextureReader reader_;
};

// "p3": the key of a numbered picture.
std::string Key(const char* prefix, int number) {
    std::string key = prefix;
    key += std::to_string(number);
    return key;
}

bool Overlap(const PictureAtlas::Region& a, const PictureAtlas::Region& b) {
    return a.texture == b.texture && a.uvMin.x < b.uvMax.x && b.uvMin.x < a.uvMax.x && a.uvMin.y < b.uvMax.y &&
           b.uvMin.y < a.uvMax.y;
}

// Pictures share one texture, each stored once, each in a frame of its own edge colours so smooth
// filtering at its edge sees what a texture of its own would.
TEST_F(PictureAtlasTest, PicturesShareAPageAndAreStoredOnce) {
    constexpr int c_Side = 256;
    PictureAtlas atlas({c_Side, 2, 90});
    const ImageRgba pictures[] = {Numbered(1, 30, 12), Numbered(2, 12, 30), Numbered(3, 1, 1), Numbered(4, 60, 12)};
    std::vector<PictureAtlas::Region> regions;
    for (int i = 0; i < 4; ++i) regions.push_back(atlas.Add(Key("p", i), pictures[i]));

    EXPECT_EQ(atlas.PageCount(), 1u);
    EXPECT_EQ(atlas.LooseCount(), 0u);
    for (size_t i = 0; i < regions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(regions[i].texture, regions[0].texture);
        EXPECT_EQ(regions[i].size, glm::vec2(pictures[i].width, pictures[i].height));
        EXPECT_EQ(ReadBack(regions[i], c_Side).pixels, pictures[i].pixels);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(regions[i], regions[j]));
        const PictureAtlas::Region again = atlas.Find(Key("p", i));
        EXPECT_EQ(again.texture, regions[i].texture);
        EXPECT_EQ(again.uvMin, regions[i].uvMin);
    }
    EXPECT_FALSE(atlas.Find("never stored"));

    // the corners of the frame round the first picture repeat the picture's corners
    const ImageRgba framed = ReadBack(regions[0], c_Side, 1);
    auto texel = [](const ImageRgba& image, int x, int y) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
        return std::vector<uint8_t>(p, p + 4);
    };
    EXPECT_EQ(texel(framed, 0, 0), texel(pictures[0], 0, 0));
    EXPECT_EQ(texel(framed, framed.width - 1, framed.height - 1), texel(pictures[0], 29, 11));
    EXPECT_EQ(texel(framed, 5, framed.height - 1), texel(pictures[0], 4, 11));
}

// More pictures in one frame than the pages hold: those that find no room get textures of their
// own, and nothing used this frame is written over.
TEST_F(PictureAtlasTest, AFullAtlasNeverWritesOverWhatThisFrameUses) {
    constexpr int c_Side = 64;
    PictureAtlas atlas({c_Side, 2, 90});
    std::vector<ImageRgba> pictures;
    std::vector<PictureAtlas::Region> regions;
    for (int i = 0; i < 30; ++i) {
        pictures.push_back(Numbered(i, 18, 14));
        regions.push_back(atlas.Add(Key("p", i), pictures.back()));
    }
    EXPECT_EQ(atlas.PageCount(), 2u);
    EXPECT_GT(atlas.LooseCount(), 0u);
    EXPECT_EQ(atlas.Count(), pictures.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(regions[i]);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(regions[i], regions[j]));
        EXPECT_EQ(ReadBack(regions[i], c_Side).pixels, pictures[i].pixels);
    }
}

// Next frame, with the pages full of last frame's pictures, the page used longest ago is packed
// afresh: what it held is gone (its owner draws it again), what this frame uses stays; once every
// page holds something used this frame, a new picture gets a texture of its own.
TEST_F(PictureAtlasTest, AFullAtlasEmptiesThePageUsedLongestAgo) {
    constexpr int c_Side = 64;
    PictureAtlas atlas({c_Side, 2, 90});
    const ImageRgba old = Numbered(1, 60, 60), kept = Numbered(2, 60, 60);  // a page each
    const PictureAtlas::Region oldRegion = atlas.Add("old", old);
    atlas.EndFrame();
    const PictureAtlas::Region keptRegion = atlas.Add("kept", kept);
    ASSERT_EQ(atlas.PageCount(), 2u);
    ASSERT_NE(oldRegion.texture, keptRegion.texture);
    atlas.EndFrame();
    atlas.Find("kept");

    const ImageRgba fresh = Numbered(3, 60, 60);
    const PictureAtlas::Region added = atlas.Add("fresh", fresh);
    EXPECT_EQ(added.texture, oldRegion.texture) << "the page used longest ago was emptied for it";
    EXPECT_FALSE(atlas.Find("old")) << "what the emptied page held is gone";
    EXPECT_EQ(ReadBack(added, c_Side).pixels, fresh.pixels);
    EXPECT_EQ(ReadBack(atlas.Find("kept"), c_Side).pixels, kept.pixels);

    const ImageRgba more = Numbered(4, 60, 60);
    const PictureAtlas::Region alone = atlas.Add("more", more);
    EXPECT_EQ(atlas.LooseCount(), 1u);
    EXPECT_EQ(ReadBack(alone, c_Side).pixels, more.pixels);
    EXPECT_EQ(ReadBack(atlas.Find("fresh"), c_Side).pixels, fresh.pixels);
    EXPECT_EQ(ReadBack(atlas.Find("kept"), c_Side).pixels, kept.pixels);
}

// A page whose pictures are mostly gone is packed again between frames with what it keeps.
TEST_F(PictureAtlasTest, APageFullOfHolesIsPackedAgainBetweenFrames) {
    constexpr int c_Side = 64;
    PictureAtlas atlas({c_Side, 1, 2});
    const ImageRgba label = Numbered(9, 30, 14);  // a HUD caption, used every frame
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_TRUE(atlas.Find("label") || atlas.Add("label", label));
        // a number that changes every frame, as a floating damage number does
        const ImageRgba number = Numbered(frame, 20, 14);
        const PictureAtlas::Region region = atlas.Add(Key("n", frame), number);
        EXPECT_EQ(ReadBack(region, c_Side).pixels, number.pixels) << "frame " << frame;
        EXPECT_EQ(ReadBack(atlas.Find("label"), c_Side).pixels, label.pixels) << "frame " << frame;
        EXPECT_EQ(atlas.LooseCount(), 0u) << "frame " << frame;
        atlas.EndFrame();
    }
    EXPECT_EQ(atlas.PageCount(), 1u);
    EXPECT_LE(atlas.Count(), 4u) << "the unused numbers are dropped";
}

// A picture larger than a page has a texture of its own, dropped like the others when unused.
TEST_F(PictureAtlasTest, APictureLargerThanAPageStandsAlone) {
    constexpr int c_Side = 64;
    PictureAtlas atlas({c_Side, 1, 3});
    const ImageRgba wide = Numbered(1, 100, 20);
    const PictureAtlas::Region big = atlas.Add("big", wide);
    ASSERT_TRUE(big);
    EXPECT_EQ(atlas.LooseCount(), 1u);
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_EQ(big.uvMin, glm::vec2(0.0f));
    EXPECT_EQ(big.uvMax, glm::vec2(1.0f));
    EXPECT_EQ(ReadBack(big, c_Side).pixels, wide.pixels);
    for (int frame = 0; frame < 5; ++frame) atlas.EndFrame();
    EXPECT_EQ(atlas.Count(), 0u);
}

// Texts are drawn once and kept in the atlas: the same text answers the same place, other texts
// (fonts, sizes, characters the font lacks) land on the same page.
TEST_F(PictureAtlasTest, TextsAreDrawnOnceIntoTheSharedPage) {
    PictureAtlas atlas;
    TextRenderer text(atlas);
    ASSERT_TRUE(text.Init({TextRenderer::SystemFontDirectory()}));
    const auto number = text.Render("Bold", 64, "125", 0, TextRenderer::Align::Center);
    const auto caption = text.Render("", 24, "Monsters doused");
    const auto lacking = text.Render("", 32, "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x94\xa5");  // CJK and an emoji
    ASSERT_TRUE(number);
    ASSERT_TRUE(caption);
    ASSERT_TRUE(lacking) << "characters the font lacks draw as its missing-glyph box";
    EXPECT_EQ(caption.texture, number.texture);
    EXPECT_EQ(lacking.texture, number.texture);
    EXPECT_GT(lacking.size.x, 32.0f);
    EXPECT_EQ(atlas.Count(), 3u);

    const auto again = text.Render("Bold", 64, "125", 0, TextRenderer::Align::Center);
    EXPECT_EQ(again.uvMin, number.uvMin);
    EXPECT_EQ(atlas.Count(), 3u) << "drawn once";
    const auto other = text.Render("Bold", 64, "125", 0, TextRenderer::Align::Left);
    EXPECT_NE(other.uvMin, number.uvMin) << "another alignment is another picture";
}

}  // namespace
}  // namespace frontend::testing
