#include <glm/gtc/quaternion.hpp>

#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

namespace {

using glm::vec3;
using glm::vec4;

MeshData FireTrail() {
    // a burning patch of unit diameter: glowing embers with small tongues of flame, in the
    // material's colour
    MeshBuilder b;
    b.Disc({0.0f, 0.02f, 0.0f}, 0.5f, 9, {0.45f, 0.45f, 0.45f, 1.0f}, 0.3f, 5);
    b.Disc({0.0f, 0.03f, 0.0f}, 0.3f, 7, {1.0f, 1.0f, 1.0f, 1.0f}, 0.3f, 6);
    MeshBuilder::FlameStyle s;
    s.radius = 0.1f;
    s.spikes = 3;
    s.spikeLength = 0.5f;
    const vec3 spots[] = {{0.0f, 0.0f, 0.0f}, {0.22f, 0.0f, 0.1f}, {-0.18f, 0.0f, 0.16f}, {-0.08f, 0.0f, -0.22f}};
    for (int i = 0; i < 4; ++i) {
        s.height = 0.28f + 0.1f * static_cast<float>((i * 7) % 3);
        s.seed = 200u + static_cast<unsigned>(i);
        b.Flame(spots[i] + vec3(0.0f, 0.02f, 0.0f), s);
    }
    MeshData mesh = b.Finish();
    mesh.glow = 0.7f;
    return mesh;
}

MeshData FloorBurned() {
    // a scorch mark of unit diameter in the x-y plane, as a quad would be: the fire patch lays
    // it flat on the ground; it is the material's colour, darker in the middle
    MeshBuilder b;
    b.Disc(vec3(0.0f), 0.5f, 12, {1.0f, 1.0f, 1.0f, 0.85f}, 0.35f, 9);
    b.Disc(vec3(0.0f), 0.28f, 8, {0.5f, 0.5f, 0.5f, 0.95f}, 0.3f, 10);
    MeshData mesh = b.Finish();
    const glm::quat upright = glm::angleAxis(-1.5707963f, vec3(1, 0, 0));  // the disc's normal to -z
    for (auto& v : mesh.vertices) {
        v.position = upright * v.position;
        v.normal = upright * v.normal;
    }
    mesh.blend = MeshBlend::Decal;
    return mesh;
}

MeshData Smoke() {
    MeshBuilder b;
    const vec4 grey{0.45f, 0.45f, 0.47f, 0.55f};
    b.Sphere({0.0f, 0.35f, 0.0f}, vec3(0.35f), 3, 7, grey);
    b.Sphere({0.25f, 0.55f, 0.1f}, vec3(0.25f), 3, 6, grey);
    b.Sphere({-0.2f, 0.6f, -0.1f}, vec3(0.28f), 3, 6, grey);
    b.Sphere({0.0f, 0.85f, 0.05f}, vec3(0.22f), 3, 6, grey);
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = 0.3f;  // drifts a little
    mesh.blend = MeshBlend::Alpha;
    mesh.closedShell = true;
    return mesh;
}

MeshData Coin() {
    // a coin of unit diameter standing on its rim just above the ground, to spin about y; the
    // material gives its gold
    MeshBuilder b;
    const vec3 center{0.0f, 0.6f, 0.0f};
    const vec4 face{1.0f, 1.0f, 1.0f, 1.0f};
    const vec4 rim{0.72f, 0.68f, 0.6f, 1.0f};
    b.Cylinder(center - vec3(0.0f, 0.0f, 0.07f), 0.5f, 0.5f, 0.14f, 14, rim, vec3(0, 0, 1));
    b.Cylinder(center - vec3(0.0f, 0.0f, 0.09f), 0.34f, 0.34f, 0.18f, 10, face, vec3(0, 0, 1));
    MeshData mesh = b.Finish();
    mesh.glow = 0.25f;
    return mesh;
}

}  // namespace

void RegisterEffectMeshes(MeshCatalog& catalog) {
    catalog.Register("FireTrail", FireTrail);
    catalog.Register("FloorBurned", FloorBurned);
    catalog.Register("Smoke", Smoke);
    catalog.Register("Coin", Coin);
}

}  // namespace frontend
