#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frontend/PictureAtlas.h"
#include "frontend/Texture.h"

namespace frontend {

// The named pictures (see SpriteImages), made on first use: as GPU textures of their own (for
// particles) or packed into the picture atlas (for the UI, which draws them in one call with its
// text). An unknown name gets `fallback` (plain white for UI images, the soft dot for particles)
// and one warning.
class TextureLibrary {
public:
    explicit TextureLibrary(PictureAtlas& atlas) : atlas_(atlas) {}

    const Texture& Get(const std::string& name, const std::string& fallback = "");
    const Texture& White() { return Get(""); }
    // The picture's place in the atlas (plain white for an unknown name).
    PictureAtlas::Region Picture(const std::string& name);

private:
    // The picture made for a name, kept; nullptr (told once) when none is made.
    const ImageRgba* Image(const std::string& name, const std::string& fallback);

    PictureAtlas& atlas_;
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_map<std::string, ImageRgba> images_;
    std::unordered_set<std::string> missing_;
};

}  // namespace frontend
