/*
 * Reads the drawn frame back from GL and saves it as a PNG. Capture needs a current context with
 * the default framebuffer bound, and has to run before the buffers are swapped.
 */
#include "frontend/Screenshot.h"

#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"
#include "frontend/GL.h"

namespace frontend {

ImageRgba Screenshot::Capture(glm::ivec2 size) {
    ImageRgba image;
    // The empty image returned here is one WritePng refuses.
    if (size.x <= 0 || size.y <= 0) return image;
    image.width = size.x;
    image.height = size.y;
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    gl::ReadBuffer(GL_BACK);
    // The buffer has no room for padding: at an alignment of 8, a 3-pixel row of 12 bytes would
    // take 16.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl::CheckErrors("reading the frame back");
    image.pixels.resize(bottomUp.size());
    // GL gives the bottom row first, a PNG wants the top one: of 3 rows, y 0 takes row 2.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(size.y - 1 - y) * row], row);
    // Alpha left over from blending would make the saved picture see-through.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Screenshot::WritePng(const ImageRgba& image, const std::filesystem::path& path) {
    // stb reads width x height x 4 bytes unchecked, so the size must match first.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        engine::Log::Error("[Screenshot] No frame to write to {}", path.string());
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        engine::Log::Error("[Screenshot] Could not write {} (is the folder there and writable?)", path.string());
        return false;
    }
    engine::Log::Info("[Screenshot] Wrote {} ({}x{})", path.string(), image.width, image.height);
    return true;
}

}  // namespace frontend
