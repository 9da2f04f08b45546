#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/FontFace.h"
#include "frontend/PictureAtlas.h"

namespace frontend {

// Text as pictures, drawn by FontFace: white glyphs on transparent, to be tinted when drawn.
// Each text is drawn once and kept in the picture atlas while it is used, next to the other
// texts and the UI's pictures, so a pass draws them all in one call; the atlas drops what is not
// used for a while, so a label that changes every frame does not pile up pictures.
class TextRenderer {
public:
    using Align = TextAlign;
    // Where the text's picture is; its size in pixels.
    using Rendered = PictureAtlas::Region;

    static constexpr const char* c_DefaultFontFile = "DejaVuSans.ttf";
    static constexpr const char* c_BoldFontFile = "DejaVuSans-Bold.ttf";
    static std::filesystem::path SystemFontDirectory() { return "/usr/share/fonts/truetype/dejavu"; }

    explicit TextRenderer(PictureAtlas& atlas) : atlas_(atlas) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Fonts are looked up in these directories, in order. False (logged) when the default font is
    // nowhere or can't be read.
    bool Init(std::vector<std::filesystem::path> fontDirectories);

    // The text at a pixel size, wrapped at wrapWidth pixels (0: only at line breaks). Font names:
    // "" the default, a name with "Bold" in it the bold face, else a file "<name>.ttf" in the font
    // directories (the default when there is none, with one warning). An empty text answers no
    // region.
    Rendered Render(const std::string& font, int pixelSize, const std::string& text, int wrapWidth = 0,
                    Align align = Align::Left);
    // Line height of a font at a pixel size.
    int LineHeight(const std::string& font, int pixelSize);

private:
    std::filesystem::path FontFile(const std::string& font);
    const FontFace* Font(const std::string& font);

    std::vector<std::filesystem::path> directories_;
    std::map<std::string, std::unique_ptr<FontFace>> fonts_;  // by file; nullptr: could not be read
    std::unordered_map<std::string, std::filesystem::path> files_;
    std::unordered_set<std::string> warned_;
    PictureAtlas& atlas_;
    std::unordered_set<std::string> failed_;  // texts that could not be rendered: tried and told once
    bool ready_ = false;
};

}  // namespace frontend
