#include "frontend/Texture.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace frontend {

Texture::~Texture() { Release(); }

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

void Texture::Release() {
    if (id_) gl::DeleteTextures(1, &id_);
    id_ = 0;
}

void Texture::Upload(const ImageRgba& image) { Upload(image.width, image.height, image.pixels.data(), image.width * 4); }

void Texture::Upload(int width, int height, const void* rgbaRows, int pitchBytes) {
    if (!id_) gl::GenTextures(1, &id_);
    width_ = width;
    height_ = height;
    // texture rows run from the bottom: flip while packing tightly
    std::vector<uint8_t> packed(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const auto* source = static_cast<const uint8_t*>(rgbaRows);
    for (int y = 0; y < height; ++y)
        std::memcpy(&packed[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4],
                    source + static_cast<std::ptrdiff_t>(y) * pitchBytes, static_cast<size_t>(width) * 4);
    // the drawing caches what is bound: put the old binding back afterwards
    GLint bound = 0;
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

}  // namespace frontend
