#pragma once

#include <filesystem>

#include <glm/vec2.hpp>

#include "frontend/Texture.h"

namespace frontend {

// Reads back what was drawn and writes it as a PNG.
class Screenshot {
public:
    // The frame being drawn (the back buffer, before the swap), rows from the top, opaque.
    static ImageRgba Capture(glm::ivec2 size);
    // False, with the reason logged, when the file can't be written.
    static bool WritePng(const ImageRgba& image, const std::filesystem::path& path);
};

}  // namespace frontend
