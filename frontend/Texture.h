#pragma once

#include <cstdint>
#include <vector>

#include "frontend/GL.h"

namespace frontend {

// An RGBA picture in memory, rows from the top.
struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// A GL texture made from an RGBA picture, smoothly filtered and clamped at the edges.
class Texture {
public:
    Texture() = default;
    explicit Texture(const ImageRgba& image) { Upload(image); }
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    // Uploads leave the texture binding as it was.
    void Upload(const ImageRgba& image);
    // Rows given from the top of the picture.
    void Upload(int width, int height, const void* rgbaRows, int pitchBytes);
    // A transparent texture of this size, to be written into piece by piece.
    void Allocate(int width, int height);
    // Writes a picture (rows from the top) with its bottom-left corner at texel (x, y).
    void Write(int x, int y, const ImageRgba& picture);
    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();
    // Binds this texture for `send`, then puts the old binding back.
    template <class Send>
    void WithBound(Send send);

    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace frontend
