#include "frontend/TextureLibrary.h"

#include "engine/core/Log.h"
#include "frontend/SpriteImages.h"

namespace frontend {

const Texture& TextureLibrary::Get(const std::string& name, const std::string& fallback) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (!missing_.count(name)) {
        if (auto image = SpriteImages::Make(name)) return textures_.emplace(name, Texture(*image)).first->second;
        missing_.insert(name);
        engine::Log::Warning("[TextureLibrary] No picture is made for '{}'; '{}' is drawn instead", name,
                             fallback.empty() ? "a plain rectangle" : fallback);
    }
    if (fallback == name) return Get("");
    return Get(fallback);
}

}  // namespace frontend
