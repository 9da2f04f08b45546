#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

namespace {

using glm::vec3;
using glm::vec4;

constexpr int c_GroundTiles = 16;

MeshData Ground() {
    // a unit block (the content stretches it over the stage) paved in two tones on its top,
    // which is at y = 0.5; the material gives the colour
    MeshBuilder b;
    const int tiles = c_GroundTiles;
    const float tile = 1.0f / static_cast<float>(tiles);
    const vec4 light{1.0f, 1.0f, 1.0f, 1.0f};
    const vec4 dark{0.9f, 0.9f, 0.9f, 1.0f};
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            const float x0 = -0.5f + static_cast<float>(i) * tile, z0 = -0.5f + static_cast<float>(j) * tile;
            const vec4 color = ((i + j) % 2 == 0) ? light : dark;
            const vec3 a{x0, 0.5f, z0}, bb{x0 + tile, 0.5f, z0}, c{x0 + tile, 0.5f, z0 + tile}, d{x0, 0.5f, z0 + tile};
            b.FlatTriangle(a, bb, c, color);
            b.FlatTriangle(a, c, d, color);
        }
    }
    // the sides and the bottom
    const vec4 side{0.6f, 0.6f, 0.6f, 1.0f};
    const vec3 inside(0.0f);
    b.Quad({-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, side, inside);
    b.Quad({-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, side, inside);
    b.Quad({-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, side, inside);
    b.Quad({0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, side, inside);
    b.Quad({-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, side, inside);
    return b.Finish();
}

MeshData StageBounds() {
    // a unit block of wall (the content stretches one along each side of the stage), with a
    // coping along its top; the material gives the colour
    MeshBuilder b;
    const vec4 wall{1.0f, 1.0f, 1.0f, 1.0f};
    const vec4 coping{0.78f, 0.78f, 0.78f, 1.0f};
    b.Box({0.0f, -0.06f, 0.0f}, {1.0f, 0.88f, 1.0f}, wall);
    b.Box({0.0f, 0.44f, 0.0f}, {1.0f, 0.12f, 1.0f}, coping);
    return b.Finish();
}

MeshData Outskirts() {
    // the land beyond the walls, so the stage never stands in a void: a unit square (the content
    // stretches it to several times the stage and sinks it a little under the stage's floor) that
    // darkens in rings towards its edge, where it meets the dark of the sky, strewn with low
    // rocks; the material gives the colour
    MeshBuilder b;
    constexpr int c_Cells = 24;
    const float cell = 1.0f / static_cast<float>(c_Cells);
    auto shade = [](float x, float z) {
        const float r = std::max(std::fabs(x), std::fabs(z));  // 0.5 at the edge
        const float t = std::clamp((r - 0.1f) / 0.38f, 0.0f, 1.0f);
        const float v = 0.72f - 0.5f * t * t * (3.0f - 2.0f * t);
        return vec4(v, v, v, 1.0f);
    };
    for (int i = 0; i < c_Cells; ++i) {
        for (int j = 0; j < c_Cells; ++j) {
            const float x0 = -0.5f + static_cast<float>(i) * cell, z0 = -0.5f + static_cast<float>(j) * cell;
            const vec3 a{x0, 0.0f, z0}, bb{x0 + cell, 0.0f, z0}, c{x0 + cell, 0.0f, z0 + cell}, d{x0, 0.0f, z0 + cell};
            const vec4 color = shade(x0 + cell * 0.5f, z0 + cell * 0.5f);
            b.FlatTriangle(a, bb, c, color);
            b.FlatTriangle(a, c, d, color);
        }
    }
    // rocks at fixed places in the ring between the stage (about 0.1 out) and the edge; their
    // heights are in world units, since the content stretches only the width and depth
    uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // more of them near the stage, where the camera sees them
    for (int placed = 0; placed < 160;) {
        const float x = next() - 0.5f, z = next() - 0.5f;
        const float r = std::max(std::fabs(x), std::fabs(z));
        const float size = 0.003f + 0.006f * next(), height = 0.3f + 0.9f * next(), turn = next() * 6.2832f;
        if (r < 0.107f || r > 0.44f || next() > 0.15f / (r - 0.06f)) continue;
        const vec4 color = shade(x, z) * vec4(0.8f, 0.8f, 0.8f, 1.0f);
        b.Box({x, height * 0.5f - 0.1f, z}, {size, height, size * (0.6f + 0.8f * next())}, color,
              glm::angleAxis(turn, vec3(0.0f, 1.0f, 0.0f)));
        ++placed;
    }
    return b.Finish();
}

MeshData Building() {
    // a small house, 4 wide and deep, door towards +z
    MeshBuilder b;
    const vec4 walls{0.86f, 0.8f, 0.68f, 1.0f};
    const vec4 roof{0.62f, 0.2f, 0.14f, 1.0f};
    const vec4 glass{0.2f, 0.32f, 0.48f, 1.0f};
    const vec4 door{0.4f, 0.25f, 0.14f, 1.0f};
    b.Box({0.0f, 1.4f, 0.0f}, {4.0f, 2.8f, 4.0f}, walls);
    // a gable roof: two slopes and two triangular ends
    const float eave = 2.8f, ridge = 4.2f, w = 2.2f, d = 2.2f;
    const vec3 inside{0.0f, 3.2f, 0.0f};
    b.Quad({-w, eave, -d}, {0.0f, ridge, -d}, {0.0f, ridge, d}, {-w, eave, d}, roof, inside);
    b.Quad({w, eave, -d}, {0.0f, ridge, -d}, {0.0f, ridge, d}, {w, eave, d}, roof, inside);
    b.Triangle({-2.0f, eave, 2.0f}, {2.0f, eave, 2.0f}, {0.0f, ridge - 0.1f, 2.0f}, walls, inside);
    b.Triangle({-2.0f, eave, -2.0f}, {2.0f, eave, -2.0f}, {0.0f, ridge - 0.1f, -2.0f}, walls, inside);
    b.Box({0.0f, 0.6f, 2.01f}, {0.8f, 1.2f, 0.04f}, door);
    for (float x : {-1.3f, 1.3f}) {
        b.Box({x, 1.7f, 2.01f}, {0.7f, 0.6f, 0.04f}, glass);
        b.Box({x, 1.7f, -2.01f}, {0.7f, 0.6f, 0.04f}, glass);
        b.Box({2.01f, 1.7f, x}, {0.04f, 0.6f, 0.7f}, glass);
        b.Box({-2.01f, 1.7f, x}, {0.04f, 0.6f, 0.7f}, glass);
    }
    b.Box({1.2f, 3.9f, -0.8f}, {0.4f, 1.0f, 0.4f}, {0.5f, 0.3f, 0.25f, 1.0f});  // chimney
    return b.Finish();
}

}  // namespace

void RegisterStageMeshes(MeshCatalog& catalog) {
    catalog.Register("Ground", Ground);
    catalog.Register("StageBounds", StageBounds);
    catalog.Register("Outskirts", Outskirts);
    catalog.Register("Building", Building);
}

}  // namespace frontend
