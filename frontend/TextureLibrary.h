#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frontend/Texture.h"

namespace frontend {

// The GPU textures of the named pictures (see SpriteImages), made on first use. An unknown name
// gets `fallback` (plain white for UI images, the soft dot for particles) and one warning.
class TextureLibrary {
public:
    const Texture& Get(const std::string& name, const std::string& fallback = "");
    const Texture& White() { return Get(""); }

private:
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_set<std::string> missing_;
};

}  // namespace frontend
