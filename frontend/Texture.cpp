/*
 * Owns one GL texture name and fills it from pictures whose rows run from the top. Each write
 * flips the rows into a tightly packed copy, then sends it inside WithBound, which creates the
 * name on first use and restores the former binding. The GL context must be current for uploads
 * and for the destruction of a texture that has a name.
 */
#include "frontend/Texture.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace frontend {

Texture::~Texture() { Release(); }

// The source's id becomes 0, so its destructor deletes nothing.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The old name is deleted first; overwriting id_ would leak it.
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

namespace {

// Texture rows run from the bottom: the picture's rows flipped and packed tightly.
std::vector<uint8_t> BottomUp(int width, int height, const void* rgbaRows, int pitchBytes) {
    // With height 3, source row 0 lands in packed row 2 and source row 2 in packed row 0.
    // pitchBytes may exceed width * 4; the surplus is skipped.
    std::vector<uint8_t> packed(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const auto* source = static_cast<const uint8_t*>(rgbaRows);
    for (int y = 0; y < height; ++y)
        std::memcpy(&packed[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4],
                    source + static_cast<std::ptrdiff_t>(y) * pitchBytes, static_cast<size_t>(width) * 4);
    return packed;
}

}  // namespace

template <class Send>
void Texture::WithBound(Send send) {
    if (!id_) gl::GenTextures(1, &id_);
    // the drawing caches what is bound: put the old binding back afterwards
    GLint bound = 0;
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    send();
    gl::BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void Texture::Upload(int width, int height, const void* rgbaRows, int pitchBytes) {
    width_ = width;
    height_ = height;
    // Without rows a zeroed buffer is sent, because TexImage2D given null leaves the texels
    // undefined.
    const std::vector<uint8_t> packed = rgbaRows ? BottomUp(width, height, rgbaRows, pitchBytes)
                                                 : std::vector<uint8_t>(static_cast<size_t>(width) *
                                                                        static_cast<size_t>(height) * 4);
    WithBound([&] {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
        // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture
        // would be incomplete.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    });
}

void Texture::Allocate(int width, int height) { Upload(width, height, nullptr, width * 4); }

void Texture::Write(int x, int y, const ImageRgba& picture) {
    // Needs Allocate or Upload first; before that there is no storage to write into.
    if (!id_ || picture.width <= 0 || picture.height <= 0) return;
    const std::vector<uint8_t> packed = BottomUp(picture.width, picture.height, picture.pixels.data(), picture.width * 4);
    WithBound([&] {
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                          packed.data());
    });
}

}  // namespace frontend
