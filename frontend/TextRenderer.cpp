/*
 * Turns strings into white pictures with alpha and keeps them in the shared picture atlas. A font
 * name is resolved in two cached steps, name to file and then file to loaded face, so names that
 * end at one file share one face. Rendering looks in the atlas first and asks the face only on a
 * miss; texts that came out empty are remembered so they are not drawn again on each call. Init
 * must have succeeded before Render answers any picture.
 */
#include "frontend/TextRenderer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace frontend {

namespace {

constexpr int c_MinPixelSize = 2;
constexpr int c_MaxPixelSize = 400;

bool ContainsBold(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos;
}

}  // namespace

TextRenderer::~TextRenderer() = default;

bool TextRenderer::Init(std::vector<std::filesystem::path> fontDirectories) {
    directories_ = std::move(fontDirectories);
    // These caches hold answers for the old directories, so they go before the new search; the
    // warned names stay, so a name is not reported a second time.
    fonts_.clear();
    files_.clear();
    failed_.clear();
    ready_ = false;
    if (FontFile("").empty()) {
        std::string searched;
        for (const auto& dir : directories_) searched += (searched.empty() ? "" : ", ") + dir.string();
        engine::Log::Error("[TextRenderer] The font {} is in none of: {}; text is not drawn (install fonts-dejavu-core)",
                           c_DefaultFontFile, searched);
        return false;
    }
    ready_ = Font("") != nullptr;
    return ready_;
}

std::filesystem::path TextRenderer::FontFile(const std::string& font) {
    if (auto it = files_.find(font); it != files_.end()) return it->second;
    auto find = [&](const std::string& file) -> std::filesystem::path {
        for (const auto& dir : directories_) {
            // The error_code form does not throw, so an unreadable folder counts as not having the
            // font.
            std::error_code ec;
            const auto path = dir / file;
            if (std::filesystem::is_regular_file(path, ec)) return path;
        }
        return {};
    };
    std::filesystem::path path;
    if (font.empty()) {
        path = find(c_DefaultFontFile);
    } else {
        // a name is a file name in the font folders, never a path of its own
        const bool plainName = font.find('/') == std::string::npos && font.find('\\') == std::string::npos &&
                               font.find("..") == std::string::npos;
        if (plainName) path = find(font + ".ttf");
        // "Title Bold" without a file of that name gets the bold face with no warning; only when
        // that is missing too does it fall to the default.
        if (path.empty() && ContainsBold(font)) path = find(c_BoldFontFile);
        if (path.empty()) {
            if (warned_.insert(font).second)
                engine::Log::Warning("[TextRenderer] No font '{}' in the font folders; the default font is used", font);
            path = FontFile("");
        }
    }
    files_[font] = path;
    return path;
}

const FontFace* TextRenderer::Font(const std::string& font) {
    const std::filesystem::path file = FontFile(font);
    if (file.empty()) return nullptr;
    // The entry starts as nullptr and stays so when loading fails, so a broken file is opened and
    // reported once and later calls answer nullptr.
    auto [it, added] = fonts_.try_emplace(file.string());
    if (added) {
        auto face = std::make_unique<FontFace>();
        std::string error;
        if (face->Load(file, error)) {
            it->second = std::move(face);
        } else {
            engine::Log::Error("[TextRenderer] Could not open the font {}: {}", file.string(), error);
        }
    }
    return it->second.get();
}

int TextRenderer::LineHeight(const std::string& font, int pixelSize) {
    pixelSize = std::clamp(pixelSize, c_MinPixelSize, c_MaxPixelSize);
    const FontFace* face = Font(font);
    return face ? face->LineSkip(pixelSize) : pixelSize;
}

TextRenderer::Rendered TextRenderer::Render(const std::string& font, int pixelSize, const std::string& text,
                                            int wrapWidth, Align align) {
    if (text.empty() || !ready_) return {};
    pixelSize = std::clamp(pixelSize, c_MinPixelSize, c_MaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    // Everything that changes the pixels is in the key, with the size already clamped, so sizes
    // 400 and 500 share one picture. The "text" prefix keeps it apart from the "picture" keys of
    // TextureLibrary.
    const std::string key =
        "text\x1f" + font + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
        std::to_string(static_cast<int>(align)) + '\x1f' + text;
    if (const Rendered kept = atlas_.Find(key)) return kept;
    if (failed_.count(key)) return {};
    if (failed_.size() > 256) failed_.clear();  // bounded: a changing broken text is told again now and then
    const FontFace* face = Font(font);
    if (!face) return {};
    const TextImage drawn = face->Draw(text, pixelSize, wrapWidth, align);
    if (drawn.width <= 0 || drawn.height <= 0) {
        engine::Log::Warning("[TextRenderer] The text '{}' has nothing to draw", text);
        failed_.insert(key);
        return {};
    }
    ImageRgba picture;
    picture.width = drawn.width;
    picture.height = drawn.height;
    picture.pixels.assign(drawn.alpha.size() * 4, 255);
    // Colour stays 255 throughout and only alpha carries the glyphs, so smoothed edges take the
    // tint without a dark fringe.
    for (size_t i = 0; i < drawn.alpha.size(); ++i) picture.pixels[i * 4 + 3] = drawn.alpha[i];
    return atlas_.Add(key, picture);
}

}  // namespace frontend
