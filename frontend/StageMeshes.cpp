#include <cmath>

#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"
#include "frontend/StageMeshSizes.h"

namespace frontend {

namespace {

using glm::vec3;
using glm::vec4;

MeshData Ground() {
    // paving slabs in two tones
    MeshBuilder b;
    const float half = c_StageHalfSize;
    const float tile = 2.0f;
    const int tiles = static_cast<int>(2.0f * half / tile);
    const vec4 light{0.5f, 0.52f, 0.5f, 1.0f};
    const vec4 dark{0.44f, 0.46f, 0.45f, 1.0f};
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            const float x0 = -half + static_cast<float>(i) * tile, z0 = -half + static_cast<float>(j) * tile;
            const vec4 color = ((i + j) % 2 == 0) ? light : dark;
            const vec3 a{x0, 0.0f, z0}, bb{x0 + tile, 0.0f, z0}, c{x0 + tile, 0.0f, z0 + tile}, d{x0, 0.0f, z0 + tile};
            b.FlatTriangle(a, bb, c, color);
            b.FlatTriangle(a, c, d, color);
        }
    }
    return b.Finish();
}

MeshData StageBounds() {
    // a low wall round the ground, with posts
    MeshBuilder b;
    const float half = c_StageHalfSize;
    const float t = c_StageWallThickness;
    const float h = c_StageWallHeight;
    const vec4 wall{0.66f, 0.62f, 0.56f, 1.0f};
    const vec4 cap{0.5f, 0.47f, 0.43f, 1.0f};
    const vec4 post{0.78f, 0.3f, 0.18f, 1.0f};
    const float outer = half + t * 0.5f;
    const float length = 2.0f * half + 2.0f * t;
    b.Box({0.0f, h * 0.5f, outer}, {length, h, t}, wall);
    b.Box({0.0f, h * 0.5f, -outer}, {length, h, t}, wall);
    b.Box({outer, h * 0.5f, 0.0f}, {t, h, length}, wall);
    b.Box({-outer, h * 0.5f, 0.0f}, {t, h, length}, wall);
    b.Box({0.0f, h + 0.05f, outer}, {length + 0.1f, 0.1f, t + 0.1f}, cap);
    b.Box({0.0f, h + 0.05f, -outer}, {length + 0.1f, 0.1f, t + 0.1f}, cap);
    b.Box({outer, h + 0.05f, 0.0f}, {t + 0.1f, 0.1f, length + 0.1f}, cap);
    b.Box({-outer, h + 0.05f, 0.0f}, {t + 0.1f, 0.1f, length + 0.1f}, cap);
    for (float p = -half; p <= half + 0.01f; p += 5.0f) {
        for (const vec3& at : {vec3(p, 0, outer), vec3(p, 0, -outer), vec3(outer, 0, p), vec3(-outer, 0, p)})
            b.Box(at + vec3(0.0f, h * 0.6f, 0.0f), {t + 0.16f, h * 1.2f, t + 0.16f}, post);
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
    catalog.Register("Building", Building);
}

}  // namespace frontend
