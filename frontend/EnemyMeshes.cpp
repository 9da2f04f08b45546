#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

namespace {

using glm::vec3;
using glm::vec4;
using Style = MeshBuilder::FlameStyle;

constexpr float c_Pi = 3.14159265358979f;
const vec4 c_EyeWhite{1.0f, 0.97f, 0.88f, 1.0f};
const vec4 c_Pupil{0.08f, 0.03f, 0.02f, 1.0f};

// Where the front of a flame body is at height share t (for eyes and brows).
vec3 FrontAt(const Style& s, float t, float inset = 0.9f) {
    const float radius = s.radius * (t < 0.42f ? 0.95f + (t - 0.15f) * 0.18f : 1.0f - (t - 0.42f) * 1.2f);
    return {0.0f, t * s.height, s.lean * t * t * s.height + radius * inset};
}

// Fire is its own light: flame bodies are shaded only a little by the sun.
MeshData Glowing(MeshData mesh, float glow = 0.6f) {
    mesh.glow = glow;
    return mesh;
}

MeshData FireMonster(const Style& style, float eyeSize, float eyeSpacing, vec4 eyeWhite = c_EyeWhite) {
    MeshBuilder b;
    b.Flame(vec3(0.0f), style);
    const float eyeT = 0.47f;
    b.Eyes(FrontAt(style, eyeT), eyeSize, eyeSpacing, eyeWhite, c_Pupil, eyeT * style.wobble);
    return Glowing(b.Finish());
}

MeshData Firespire() {
    Style s;
    s.radius = 0.45f;
    s.height = 1.25f;
    s.spikes = 5;
    s.seed = 11;
    return FireMonster(s, 0.09f, 0.22f);
}

MeshData FirespireFast() {
    // slim, yellow and leaning forward: it runs
    Style s;
    s.radius = 0.3f;
    s.height = 1.05f;
    s.spikes = 3;
    s.lean = 0.28f;
    s.spikeLength = 0.45f;
    s.jag = 0.15f;
    s.bottom = {1.0f, 0.45f, 0.04f, 1.0f};
    s.middle = {1.0f, 0.78f, 0.1f, 1.0f};
    s.tip = {1.0f, 1.0f, 0.72f, 1.0f};
    s.wobble = 1.3f;
    s.seed = 23;
    return FireMonster(s, 0.07f, 0.15f);
}

MeshData FirespireBrute() {
    // big, dark red, with many tongues and horns
    Style s;
    s.radius = 0.78f;
    s.height = 1.75f;
    s.spikes = 8;
    s.jag = 0.45f;
    s.spikeLength = 0.3f;
    s.bottom = {0.38f, 0.02f, 0.02f, 1.0f};
    s.middle = {0.75f, 0.08f, 0.03f, 1.0f};
    s.tip = {1.0f, 0.42f, 0.08f, 1.0f};
    s.wobble = 0.7f;
    s.seed = 37;
    MeshBuilder b;
    b.Flame(vec3(0.0f), s);
    const float eyeT = 0.5f;
    const vec3 eyes = FrontAt(s, eyeT);
    b.Eyes(eyes, 0.12f, 0.34f, {1.0f, 0.85f, 0.2f, 1.0f}, c_Pupil, eyeT * s.wobble);
    const vec4 horn{0.18f, 0.1f, 0.08f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        const vec3 root = FrontAt(s, 0.66f, 0.55f) + vec3(side * s.radius * 0.55f, 0.0f, -0.1f);
        b.Cylinder(root, 0.12f, 0.0f, 0.55f, 6, horn, glm::normalize(vec3(side * 0.6f, 1.0f, 0.2f)));
        // an angry brow over each eye
        b.Box(eyes + vec3(side * 0.17f, 0.14f, 0.05f), {0.2f, 0.05f, 0.06f}, horn,
              glm::angleAxis(side * 0.35f, vec3(0, 0, 1)));
    }
    return Glowing(b.Finish());
}

MeshData FirespireBoss() {
    // huge, burning blue-white hot, crowned
    Style s;
    s.radius = 1.1f;
    s.height = 3.0f;
    s.spikes = 7;
    s.jag = 0.3f;
    s.bottom = {0.08f, 0.12f, 0.55f, 1.0f};
    s.middle = {0.22f, 0.52f, 1.0f, 1.0f};
    s.tip = {0.86f, 0.96f, 1.0f, 1.0f};
    s.wobble = 0.8f;
    s.seed = 53;
    MeshBuilder b;
    b.Flame(vec3(0.0f), s);
    const float eyeT = 0.5f;
    b.Eyes(FrontAt(s, eyeT), 0.17f, 0.5f, {1.0f, 0.95f, 0.35f, 1.0f}, c_Pupil, eyeT * s.wobble);
    // the crown: a gold band with points
    const float crownY = s.height * 0.66f;
    const float crownR = s.radius * 0.62f;
    const vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
    b.Cylinder({0.0f, crownY, 0.0f}, crownR, crownR, 0.16f, 12, gold);
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * c_Pi * static_cast<float>(i) / 6.0f;
        b.Cylinder({std::cos(a) * crownR, crownY + 0.14f, std::sin(a) * crownR}, 0.1f, 0.0f, 0.38f, 5, gold);
    }
    return Glowing(b.Finish());
}

MeshData Flamering() {
    // a burning ring on the ground
    MeshBuilder b;
    b.Torus({0.0f, 0.14f, 0.0f}, 1.0f, 0.14f, 20, 6, {0.85f, 0.22f, 0.04f, 1.0f});
    Style s;
    s.radius = 0.13f;
    s.height = 0.5f;
    s.spikes = 3;
    s.spikeLength = 0.45f;
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * c_Pi * static_cast<float>(i) / 10.0f;
        s.seed = 70u + static_cast<unsigned>(i);
        s.height = 0.42f + 0.15f * static_cast<float>(i % 3);
        b.Flame({std::cos(a) * 1.0f, 0.12f, std::sin(a) * 1.0f}, s);
    }
    return Glowing(b.Finish());
}

MeshData FirePillar() {
    MeshBuilder b;
    const vec4 stone{0.22f, 0.18f, 0.16f, 1.0f};
    for (int i = 0; i < 7; ++i) {
        const float a = 2.0f * c_Pi * static_cast<float>(i) / 7.0f;
        b.Box({std::cos(a) * 0.5f, 0.08f, std::sin(a) * 0.5f}, {0.24f, 0.16f, 0.2f}, stone,
              glm::angleAxis(a, vec3(0, 1, 0)));
    }
    Style s;
    s.radius = 0.42f;
    s.height = 2.6f;
    s.spikes = 6;
    s.spikeLength = 0.3f;
    s.jag = 0.35f;
    s.bottom = {0.8f, 0.1f, 0.02f, 1.0f};
    s.middle = {1.0f, 0.5f, 0.05f, 1.0f};
    s.tip = {1.0f, 0.95f, 0.55f, 1.0f};
    s.wobble = 1.4f;
    s.seed = 91;
    b.Flame(vec3(0.0f), s);
    return Glowing(b.Finish());
}

MeshData Sparky() {
    // a crackling ball of sparks floating above the ground
    MeshBuilder b;
    const vec3 center{0.0f, 0.5f, 0.0f};
    b.Sphere(center, vec3(0.22f), 4, 7, {1.0f, 0.97f, 0.7f, 1.0f}, {1.0f, 0.75f, 0.15f, 1.0f});
    const vec4 spark{1.0f, 0.85f, 0.2f, 1.0f};
    const vec3 directions[] = {{1, 0.3f, 0}, {-1, 0.3f, 0.2f}, {0, 1, 0}, {0.3f, -0.7f, 0.6f}, {0, 0.2f, -1},
                               {0.7f, 0.6f, 0.7f}, {-0.6f, 0.7f, -0.5f}, {-0.5f, -0.5f, -0.6f}, {0.6f, -0.2f, -0.7f}};
    for (const vec3& d : directions) {
        const vec3 axis = glm::normalize(d);
        b.Cylinder(center + axis * 0.15f, 0.07f, 0.0f, 0.3f, 4, spark, axis);
    }
    b.Eyes(center + vec3(0.0f, 0.04f, 0.19f), 0.05f, 0.12f, {1, 1, 1, 1}, c_Pupil);
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = 0.4f;  // it crackles all over
    mesh.glow = 1.0f;
    return mesh;
}

MeshData Ember() {
    // a glowing coal with a small flame on it
    MeshBuilder b;
    b.Sphere({0.0f, 0.16f, 0.0f}, {0.24f, 0.16f, 0.21f}, 3, 6, {0.95f, 0.35f, 0.05f, 1.0f}, {0.3f, 0.08f, 0.04f, 1.0f});
    const vec4 crust{0.16f, 0.08f, 0.06f, 1.0f};
    b.Box({0.09f, 0.25f, 0.05f}, {0.12f, 0.08f, 0.14f}, crust, glm::angleAxis(0.5f, vec3(0, 1, 0)));
    b.Box({-0.1f, 0.2f, -0.06f}, {0.14f, 0.08f, 0.1f}, crust, glm::angleAxis(-0.4f, vec3(0, 1, 0)));
    Style s;
    s.radius = 0.12f;
    s.height = 0.42f;
    s.spikes = 3;
    s.spikeLength = 0.5f;
    s.seed = 101;
    b.Flame({0.0f, 0.24f, 0.0f}, s);
    b.Eyes({0.0f, 0.2f, 0.19f}, 0.045f, 0.1f, c_EyeWhite, c_Pupil);
    return Glowing(b.Finish());
}

MeshData EnemyProjectile() {
    // a fireball, centred on its object
    MeshBuilder b;
    b.Sphere(vec3(0.0f), vec3(0.18f), 4, 8, {1.0f, 0.92f, 0.5f, 1.0f}, {1.0f, 0.45f, 0.05f, 1.0f});
    const vec4 tongue{1.0f, 0.5f, 0.06f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * c_Pi * static_cast<float>(i) / 6.0f;
        const vec3 axis = glm::normalize(vec3(std::cos(a) * 0.6f, 0.2f, -1.0f + std::sin(a) * 0.6f));
        b.Cylinder(axis * 0.12f, 0.07f, 0.0f, 0.22f, 4, tongue, axis);
    }
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = 0.5f;
    mesh.glow = 1.0f;
    return mesh;
}

}  // namespace

void RegisterEnemyMeshes(MeshCatalog& catalog) {
    catalog.Register("Firespire", Firespire);
    catalog.Register("Firespire_Fast", FirespireFast);
    catalog.Register("Firespire_Brute", FirespireBrute);
    catalog.Register("Firespire_Boss", FirespireBoss);
    catalog.Register("Flamering", Flamering);
    catalog.Register("FirePillar", FirePillar);
    catalog.Register("Sparky", Sparky);
    catalog.Register("Ember", Ember);
    catalog.Register("EnemyProjectile", EnemyProjectile);
}

}  // namespace frontend
