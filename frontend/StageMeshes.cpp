#include <cmath>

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
    catalog.Register("Building", Building);
}

}  // namespace frontend
