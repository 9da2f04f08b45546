/*
 * Reads a font file into memory and turns UTF-8 text into an image of coverage values. Load has to
 * succeed before Draw gives more than an empty image. Draw decodes the text, breaks it into lines
 * by measured width, sizes the image from the widest line and the line skip, then rasterises glyph
 * by glyph. Measuring and drawing add up the same advances and kerning, so the widths used for
 * wrapping and alignment match what is drawn.
 */
#include "frontend/FontFace.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace frontend {

// stb_truetype keeps a pointer into the font bytes instead of a copy, so data must stay alive and
// unchanged for as long as info is used.
struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

constexpr char32_t c_Replacement = 0xFFFD;

struct Line {
    std::u32string text;
    float width = 0.0f;
};

}  // namespace

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

bool FontFace::Load(const std::filesystem::path& file, std::string& error) {
    // Cleared first because the buffer info points into may be replaced below; after a failed load
    // the face counts as unloaded, even if an earlier load succeeded.
    loaded_ = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + " is not a file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // ec is tested before size, which holds no real length when the measuring failed.
    if (ec || size == 0 || size > c_MaxFileBytes) {
        error = file.string() + (ec ? " can't be measured" : size == 0 ? " is empty" : " is too large to be a font");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    impl_->data.assign(static_cast<size_t>(size), 0);
    if (!in.read(reinterpret_cast<char*>(impl_->data.data()), static_cast<std::streamsize>(size))) {
        error = file.string() + " can't be read";
        return false;
    }
    // Index 0 takes the first font of a collection; a plain font file has just that one.
    const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
        error = file.string() + " is not a TrueType font";
        return false;
    }
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    loaded_ = true;
    return true;
}

int FontFace::LineSkip(int pixelSize) const {
    if (!loaded_) return pixelSize;
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    // Descent is normally negative, so subtracting it adds the depth below the baseline: 800, -200
    // and a gap of 0 at scale 0.02 give 20 pixels.
    return std::max(1, static_cast<int>(std::lround((impl_->ascent - impl_->descent + impl_->lineGap) * scale)));
}

// The lead byte gives the sequence length and each following byte adds six bits. A failed sequence
// moves on by one byte only, so a good character right after it survives: the bytes E2 41 give
// U+FFFD and then 'A'.
std::u32string FontFace::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // overlong forms, surrogates and values past U+10FFFF are not characters
        static constexpr char32_t c_Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length: C0 80 decodes to 0 in two bytes, below 0x80,
        // and is refused. A length of 0 has already cleared valid, so it stops before the lookup.
        valid = valid && cp >= c_Smallest[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (valid) {
            out.push_back(cp);
            i += static_cast<size_t>(length);
        } else {
            out.push_back(c_Replacement);
            ++i;
        }
    }
    return out;
}

TextImage FontFace::Draw(std::string_view text, int pixelSize, int wrapWidth, TextAlign align) const {
    TextImage image;
    if (!loaded_ || text.empty() || pixelSize <= 0) return image;
    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    // Scaled width of one character plus its kerning against the one before; a previous of 0 marks
    // the start of a line, where nothing is kerned.
    auto advance = [&](char32_t previous, char32_t cp) {
        int width = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &width, &bearing);
        const int kern = previous ? stbtt_GetCodepointKernAdvance(&info, static_cast<int>(previous), static_cast<int>(cp)) : 0;
        return static_cast<float>(width + kern) * scale;
    };
    auto measure = [&](const std::u32string& line) {
        float width = 0.0f;
        size_t end = line.size();
        while (end > 0 && line[end - 1] == U' ') --end;  // trailing spaces take no room
        for (size_t i = 0; i < end; ++i) width += advance(i ? line[i - 1] : 0, line[i]);
        return width;
    };

    std::vector<Line> lines;
    const float limit = wrapWidth > 0 ? static_cast<float>(wrapWidth) : 0.0f;
    // An empty line is stored too, so blank lines keep their height in the image.
    auto emit = [&](std::u32string line) {
        while (!line.empty() && line.back() == U' ') line.pop_back();
        const float width = measure(line);
        lines.push_back({std::move(line), width});
    };
    std::u32string current;
    for (char32_t cp : DecodeUtf8(text)) {
        // Dropped so that "\r\n" makes one line break and no stray glyph.
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            emit(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before it takes the
            // next line.
            current.clear();
            continue;
        }
        // A space never forces a break, as trailing spaces measure nothing. An empty line takes
        // any character, even one wider than the limit, so every line moves the text forward.
        if (limit > 0.0f && cp != U' ' && !current.empty() && measure(current + cp) > limit) {
            const size_t space = current.find_last_of(U' ');
            // The space is a break only when a word stands before it. If the 'd' of "big red" no
            // longer fits, "big" is emitted and "re" starts the next line, to which the 'd' is
            // then added.
            if (space != std::u32string::npos && current.find_first_not_of(U' ') < space) {
                std::u32string rest = current.substr(space + 1);
                current.erase(space);
                emit(std::move(current));
                current = std::move(rest);
            } else {
                // one word wider than the line is cut here; leading spaces alone make no line
                if (current.find_first_not_of(U' ') != std::u32string::npos) emit(std::move(current));
                current.clear();
            }
            // The carried rest can still be too wide with the new character. With a limit of 60, a
            // start of 6, a rest of 50 and a character of 12, the line reaches 68 and breaks at
            // the space, but 62 needs a second cut.
            if (!current.empty() && measure(current + cp) > limit) {
                emit(std::move(current));
                current.clear();
            }
        }
        current.push_back(cp);
    }
    // Runs even when nothing is left, so a text ending in '\n' gets a last blank line and lines is
    // never empty.
    emit(std::move(current));

    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const int skip = LineSkip(pixelSize);
    // one pixel to spare on the right for the last glyph's overhang
    image.width = std::min(static_cast<int>(std::ceil(widest)) + 1, c_MaxImageSide);
    image.height = std::min(skip * static_cast<int>(lines.size()), c_MaxImageSide);
    image.lines = static_cast<int>(lines.size());
    image.alpha.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
    if (widest <= 0.0f) return image;  // only spaces or line breaks: room, but nothing to see
    const int ascent = static_cast<int>(std::lround(impl_->ascent * scale));
    std::vector<unsigned char> glyph;
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        const int baseline = static_cast<int>(row) * skip + ascent;
        float pen = align == TextAlign::Left     ? 0.0f
                    : align == TextAlign::Center ? (widest - line.width) * 0.5f
                                                 : widest - line.width;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const char32_t cp = line.text[i];
            if (i > 0) {
                int kern = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(line.text[i - 1]), static_cast<int>(cp));
                pen += static_cast<float>(kern) * scale;
            }
            // The whole part places the bitmap and the fraction goes to the rasteriser, so spacing
            // isn't rounded per glyph: a pen at 12.75 draws from pixel 12 with a shift of 0.75.
            const float whole = std::floor(pen);
            const float shift = pen - whole;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&info, static_cast<int>(cp), scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                glyph.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
                stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), w, h, w, scale, scale, shift, 0.0f, static_cast<int>(cp));
                const int left = static_cast<int>(whole) + x0, top = baseline + y0;
                // Starting at -top and -left skips what lies before the image: a left of -2 begins
                // at column 2. The upper bounds cut glyphs where the image was limited to
                // c_MaxImageSide.
                for (int y = std::max(0, -top); y < h && top + y < image.height; ++y) {
                    for (int x = std::max(0, -left); x < w && left + x < image.width; ++x) {
                        uint8_t& out = image.alpha[static_cast<size_t>(top + y) * static_cast<size_t>(image.width) +
                                                   static_cast<size_t>(left + x)];
                        // Glyph boxes can overlap through kerning or overhang; the larger value
                        // wins, so an empty corner of one box doesn't erase its neighbour.
                        out = std::max(out, glyph[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
                    }
                }
            }
            int width = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &width, &bearing);
            pen += static_cast<float>(width) * scale;
        }
    }
    return image;
}

}  // namespace frontend
