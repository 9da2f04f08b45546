#include "frontend/TextRenderer.h"

#include <algorithm>
#include <cctype>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"

namespace frontend {

namespace {

constexpr uint64_t c_KeepUnusedFrames = 90;
constexpr int c_MinPixelSize = 2;
constexpr int c_MaxPixelSize = 400;

bool ContainsBold(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos;
}

}  // namespace

TextRenderer::~TextRenderer() {
    cache_.clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Init(std::vector<std::filesystem::path> fontDirectories) {
    directories_ = std::move(fontDirectories);
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            engine::Log::Error("[TextRenderer] SDL_ttf could not start: {}", TTF_GetError());
            return false;
        }
        ttfStarted_ = true;
    }
    if (FontFile("").empty()) {
        std::string searched;
        for (const auto& dir : directories_) searched += (searched.empty() ? "" : ", ") + dir.string();
        engine::Log::Error("[TextRenderer] The font {} is in none of: {}; text is not drawn (install fonts-dejavu-core)",
                           c_DefaultFontFile, searched);
        return false;
    }
    return true;
}

std::filesystem::path TextRenderer::FontFile(const std::string& font) {
    if (auto it = files_.find(font); it != files_.end()) return it->second;
    auto find = [&](const std::string& file) -> std::filesystem::path {
        for (const auto& dir : directories_) {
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

TTF_Font* TextRenderer::Font(const std::string& font, int pixelSize) {
    const std::filesystem::path file = FontFile(font);
    if (file.empty()) return nullptr;
    const auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!opened) engine::Log::Error("[TextRenderer] Could not open the font {}: {}", file.string(), TTF_GetError());
    fonts_[key] = opened;
    return opened;
}

int TextRenderer::LineHeight(const std::string& font, int pixelSize) {
    TTF_Font* f = Font(font, std::clamp(pixelSize, c_MinPixelSize, c_MaxPixelSize));
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

TextRenderer::Rendered TextRenderer::Render(const std::string& font, int pixelSize, const std::string& text,
                                            int wrapWidth, Align align) {
    if (text.empty() || !ttfStarted_) return {};
    pixelSize = std::clamp(pixelSize, c_MinPixelSize, c_MaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    const std::string key =
        font + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
        std::to_string(static_cast<int>(align)) + '\x1f' + text;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return {&it->second.texture, it->second.size};
    }
    if (failed_.count(key)) return {};
    if (failed_.size() > 256) failed_.clear();  // bounded: a changing broken text is told again now and then
    TTF_Font* f = Font(font, pixelSize);
    if (!f) return {};
    TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) {
        engine::Log::Warning("[TextRenderer] Could not render the text '{}': {}", text, TTF_GetError());
        failed_.insert(key);
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        engine::Log::Warning("[TextRenderer] Could not convert the text '{}': {}", text, SDL_GetError());
        failed_.insert(key);
        return {};
    }
    Entry entry;
    SDL_LockSurface(rgba);
    entry.texture.Upload(rgba->w, rgba->h, rgba->pixels, rgba->pitch);
    SDL_UnlockSurface(rgba);
    entry.size = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
    entry.lastUsed = frame_;
    SDL_FreeSurface(rgba);
    auto& stored = cache_[key] = std::move(entry);
    return {&stored.texture, stored.size};
}

void TextRenderer::EndFrame() {
    ++frame_;
    std::erase_if(cache_, [this](const auto& item) { return frame_ - item.second.lastUsed > c_KeepUnusedFrames; });
}

}  // namespace frontend
