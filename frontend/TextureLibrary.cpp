/*
 * Makes named pictures on demand and remembers both the made and the missing ones. Get and Picture
 * each look in their own cache first, then share Image for the pixels, and turn to a fallback name
 * when it answers nullptr.
 */
#include "frontend/TextureLibrary.h"

#include "engine/core/Log.h"
#include "frontend/SpriteImages.h"

namespace frontend {

const ImageRgba* TextureLibrary::Image(const std::string& name, const std::string& fallback) {
    // Pointers into the map stay valid when it grows, as unordered_map does not move its elements.
    if (auto it = images_.find(name); it != images_.end()) return &it->second;
    if (missing_.count(name)) return nullptr;
    if (auto image = SpriteImages::Make(name)) return &images_.emplace(name, std::move(*image)).first->second;
    missing_.insert(name);
    engine::Log::Warning("[TextureLibrary] No picture is made for '{}'; '{}' is drawn instead", name,
                         fallback.empty() ? "a plain rectangle" : fallback);
    return nullptr;
}

const Texture& TextureLibrary::Get(const std::string& name, const std::string& fallback) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (const ImageRgba* image = Image(name, fallback)) return textures_.emplace(name, Texture(*image)).first->second;
    if (fallback == name) return Get("");
    return Get(fallback);
}

PictureAtlas::Region TextureLibrary::Picture(const std::string& name) {
    const std::string key = "picture\x1f" + name;
    if (const PictureAtlas::Region kept = atlas_.Find(key)) return kept;
    if (const ImageRgba* image = Image(name, "")) return atlas_.Add(key, *image);
    // The empty name has no further fallback, which ends the recursion.
    return name.empty() ? PictureAtlas::Region{} : Picture("");
}

}  // namespace frontend
