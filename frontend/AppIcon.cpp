#include "frontend/AppIcon.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace frontend {

namespace {

using glm::vec2;
using glm::vec4;

constexpr int c_Samples = 4;  // per side of a pixel: edges are smoothed by 16 samples
constexpr float c_Pi = 3.14159265f;

// The picture is the square [-1, 1]^2, y up.

bool InRoundedSquare(vec2 p) {
    const float half = 0.94f, radius = 0.34f;
    const vec2 q = glm::abs(p) - vec2(half - radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) <= radius;
}

// A flame with its tip up, its sides licking: a round base narrowing to a point, in its own
// units (base radius 0.5 around (0, -0.35), tip at 0.75).
bool InFlame(vec2 p) {
    if (p.y < -0.35f) return p.x * p.x + (p.y + 0.35f) * (p.y + 0.35f) <= 0.25f;
    if (p.y > 0.75f) return false;
    const float t = (p.y + 0.35f) / 1.1f;
    const float width = 0.5f * std::pow(1.0f - t, 1.2f) * (1.0f + 0.14f * std::sin(t * 9.0f));
    return std::fabs(p.x + 0.1f * std::sin(t * 4.0f)) <= width;
}

// A drop of water, tip up: a unit circle below, narrowing smoothly to the tip at 1.8.
bool InDrop(vec2 p) {
    if (p.y <= 0.0f) return glm::dot(p, p) <= 1.0f;
    if (p.y >= 1.8f) return false;
    return std::fabs(p.x) <= std::pow(std::cos(p.y / 1.8f * c_Pi * 0.5f), 1.4f);
}

vec4 Mix(vec4 a, vec4 b, float t) { return a + (b - a) * t; }

// The colour of one sample, straight alpha.
vec4 Sample(vec2 p) {
    if (!InRoundedSquare(p)) return vec4(0.0f);
    const float up = (p.y + 1.0f) * 0.5f;
    vec4 color = Mix(vec4(0.09f, 0.13f, 0.17f, 1.0f), vec4(0.19f, 0.26f, 0.33f, 1.0f), up);

    const vec2 flameCentre(-0.08f, -0.22f);
    const float flameScale = 0.78f;
    const vec2 f = (p - flameCentre) / flameScale;
    if (InFlame(f)) color = Mix(vec4(0.86f, 0.22f, 0.08f, 1.0f), vec4(1.0f, 0.48f, 0.12f, 1.0f), std::clamp(f.y + 0.6f, 0.0f, 1.0f));
    const vec2 inner = (f - vec2(0.0f, -0.2f)) / 0.55f;
    if (InFlame(inner)) color = vec4(1.0f, 0.82f, 0.25f, 1.0f);

    const vec2 dropCentre(0.42f, 0.34f);
    const float dropScale = 0.3f;
    const vec2 d = (p - dropCentre) / dropScale;
    if (InDrop(d)) {
        color = InDrop(d / 0.8f + vec2(0.0f, 0.15f)) ? vec4(0.33f, 0.74f, 0.98f, 1.0f) : vec4(0.05f, 0.45f, 0.82f, 1.0f);
        const vec2 glint = (d - vec2(-0.35f, 0.15f)) / vec2(0.16f, 0.3f);
        if (glm::dot(glint, glint) <= 1.0f) color = vec4(0.93f, 0.98f, 1.0f, 1.0f);
    }
    return color;
}

}  // namespace

ImageRgba AppIcon::Draw(int size) {
    size = std::max(size, 1);
    ImageRgba image;
    image.width = image.height = size;
    image.pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float step = 2.0f / static_cast<float>(size * c_Samples);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // premultiplied while averaging, so edges don't darken
            vec4 sum(0.0f);
            for (int sy = 0; sy < c_Samples; ++sy) {
                for (int sx = 0; sx < c_Samples; ++sx) {
                    const vec2 p(-1.0f + (static_cast<float>(col * c_Samples + sx) + 0.5f) * step,
                                 1.0f - (static_cast<float>(row * c_Samples + sy) + 0.5f) * step);
                    const vec4 c = Sample(p);
                    sum += vec4(glm::vec3(c) * c.w, c.w);
                }
            }
            sum /= static_cast<float>(c_Samples * c_Samples);
            const glm::vec3 rgb = sum.w > 0.0f ? glm::vec3(sum) / sum.w : glm::vec3(0.0f);
            uint8_t* out = &image.pixels[(static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4];
            for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::lround(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.w, 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

}  // namespace frontend
