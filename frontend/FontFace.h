#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// White text on transparent, rows from the top: what a font lays out and draws for one text.
struct TextImage {
    int width = 0;
    int height = 0;
    int lines = 0;
    std::vector<uint8_t> alpha;  // width * height coverage values
};

enum class TextAlign { Left, Center, Right };

// One TrueType font file, read whole and drawn with stb_truetype: the same text path on the
// desktop and in the browser. Sizes are in pixels per em, as a font's point size at 72 dpi.
class FontFace {
public:
    // Files larger than this are not fonts the game ships; they are refused instead of read.
    static constexpr std::uintmax_t c_MaxFileBytes = 32u << 20;
    // Longest side of a drawn text; what lies beyond is cut (GL ES guarantees 2048 texels).
    static constexpr int c_MaxImageSide = 2048;

    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False with `error` set when the file can't be read or is no font.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Loaded() const { return loaded_; }

    // Distance from one baseline to the next at this size, whole pixels.
    int LineSkip(int pixelSize) const;

    // Lays the text out at a pixel size and draws it: lines end at '\n' and, when wrapWidth > 0,
    // at the last space that keeps the line inside wrapWidth pixels (a word wider than that is
    // cut between letters). Lines are aligned inside the widest one. Bytes that are not UTF-8
    // draw as the replacement character. An empty text gives an empty image.
    TextImage Draw(std::string_view text, int pixelSize, int wrapWidth, TextAlign align) const;

    // The code points of UTF-8 text; each byte of a broken sequence is one U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool loaded_ = false;
};

}  // namespace frontend
