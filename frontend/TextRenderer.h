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
#include "frontend/Texture.h"

namespace frontend {

// Text as textures, drawn by FontFace: white glyphs on transparent, to be tinted when drawn.
// Renders are kept while they are used and dropped after a while without use, so a label that
// changes every frame does not pile up textures.
class TextRenderer {
public:
    using Align = TextAlign;

    struct Rendered {
        const Texture* texture = nullptr;
        glm::vec2 size{0.0f};  // pixels
    };

    static constexpr const char* c_DefaultFontFile = "DejaVuSans.ttf";
    static constexpr const char* c_BoldFontFile = "DejaVuSans-Bold.ttf";
    static std::filesystem::path SystemFontDirectory() { return "/usr/share/fonts/truetype/dejavu"; }

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Fonts are looked up in these directories, in order. False (logged) when the default font is
    // nowhere or can't be read.
    bool Init(std::vector<std::filesystem::path> fontDirectories);

    // The text at a pixel size, wrapped at wrapWidth pixels (0: only at line breaks). Font names:
    // "" the default, a name with "Bold" in it the bold face, else a file "<name>.ttf" in the font
    // directories (the default when there is none, with one warning). An empty text answers no
    // texture.
    Rendered Render(const std::string& font, int pixelSize, const std::string& text, int wrapWidth = 0,
                    Align align = Align::Left);
    // Line height of a font at a pixel size.
    int LineHeight(const std::string& font, int pixelSize);

    // Drops renders not used for a while.
    void EndFrame();
    size_t CachedCount() const { return cache_.size(); }

private:
    struct Entry {
        Texture texture;
        glm::vec2 size{0.0f};
        uint64_t lastUsed = 0;
    };
    std::filesystem::path FontFile(const std::string& font);
    const FontFace* Font(const std::string& font);

    std::vector<std::filesystem::path> directories_;
    std::map<std::string, std::unique_ptr<FontFace>> fonts_;  // by file; nullptr: could not be read
    std::unordered_map<std::string, std::filesystem::path> files_;
    std::unordered_set<std::string> warned_;
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_set<std::string> failed_;  // texts that could not be rendered: tried and told once
    uint64_t frame_ = 0;
    bool ready_ = false;
};

}  // namespace frontend
