#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

namespace {

using glm::vec3;
using glm::vec4;
using Style = MeshBuilder::FlameStyle;

// The monsters are made for a body radius of 0.5 (the content scales them by their own radius)
// and take the material's colour on their flames; eyes, horns and crowns keep their own.
const vec4 c_EyeWhite{1.0f, 0.97f, 0.88f, 1.0f};
const vec4 c_Pupil{0.08f, 0.03f, 0.02f, 1.0f};

// Fire is its own light: flame bodies are shaded only a little by the sun.
MeshData Glowing(MeshData mesh, float glow = 0.6f) {
    mesh.glow = glow;
    return mesh;
}

// Where the front of a flame body is at height share t (for eyes and brows).
vec3 FrontAt(const Style& s, float t, float inset = 0.9f) {
    const float radius = s.radius * (t < 0.42f ? 0.95f + (t - 0.15f) * 0.18f : 1.0f - (t - 0.42f) * 1.2f);
    return {0.0f, t * s.height, s.lean * t * t * s.height + radius * inset};
}

MeshData Firespire() {
    Style s;
    s.radius = 0.5f;
    s.height = 1.3f;
    s.spikes = 5;
    s.seed = 11;
    MeshBuilder b;
    b.Flame(vec3(0.0f), s);
    b.Eyes(FrontAt(s, 0.47f), 0.1f, 0.24f, c_EyeWhite, c_Pupil, 0.47f * s.wobble);
    return Glowing(b.Finish());
}

MeshData FirespireFast() {
    // slim, tall and leaning forward, with three long tongues: it runs
    Style s;
    s.radius = 0.38f;
    s.height = 1.4f;
    s.spikes = 3;
    s.lean = 0.3f;
    s.spikeLength = 0.45f;
    s.jag = 0.15f;
    s.wobble = 1.3f;
    s.tipTint = 0.25f;
    s.seed = 23;
    MeshBuilder b;
    b.Flame(vec3(0.0f), s);
    b.Eyes(FrontAt(s, 0.45f), 0.08f, 0.17f, c_EyeWhite, c_Pupil, 0.45f * s.wobble);
    return Glowing(b.Finish());
}

MeshData FirespireBrute() {
    // squat and wide, ragged with many tongues, horned and frowning
    Style s;
    s.radius = 0.5f;
    s.height = 1.15f;
    s.spikes = 8;
    s.jag = 0.45f;
    s.spikeLength = 0.3f;
    s.bottom = {0.4f, 0.4f, 0.4f, 1.0f};
    s.tipTint = 0.6f;
    s.wobble = 0.7f;
    s.seed = 37;
    MeshBuilder b;
    b.Flame(vec3(0.0f), s);
    const float eyeT = 0.5f;
    const vec3 eyes = FrontAt(s, eyeT);
    b.Eyes(eyes, 0.09f, 0.24f, {1.0f, 0.85f, 0.2f, 1.0f}, c_Pupil, eyeT * s.wobble);
    b.SetTint(0.0f);
    const vec4 horn{0.18f, 0.1f, 0.08f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        const vec3 root = FrontAt(s, 0.66f, 0.55f) + vec3(side * s.radius * 0.55f, 0.0f, -0.08f);
        b.Cylinder(root, 0.09f, 0.0f, 0.4f, 6, horn, glm::normalize(vec3(side * 0.6f, 1.0f, 0.2f)));
        b.Box(eyes + vec3(side * 0.12f, 0.11f, 0.04f), {0.15f, 0.04f, 0.05f}, horn,
              glm::angleAxis(side * 0.35f, vec3(0, 0, 1)));
    }
    return Glowing(b.Finish());
}

MeshData FirespireBoss() {
    // tall, crowned, with a ring of tongues round its middle and glowing eyes
    Style s;
    s.radius = 0.5f;
    s.height = 1.5f;
    s.spikes = 7;
    s.jag = 0.3f;
    s.tipTint = 0.2f;
    s.tip = {0.9f, 0.95f, 1.0f, 1.0f};
    s.wobble = 0.8f;
    s.seed = 53;
    MeshBuilder b;
    b.Flame(vec3(0.0f), s);
    Style collar;
    collar.radius = 0.09f;
    collar.height = 0.35f;
    collar.spikes = 3;
    collar.spikeLength = 0.5f;
    for (int i = 0; i < 8; ++i) {
        collar.seed = 60u + static_cast<unsigned>(i);
        b.Flame(RingPoint({0.0f, 0.3f, 0.0f}, RingAngle(static_cast<float>(i) + 0.5f, 8), 0.46f), collar);
    }
    const float eyeT = 0.5f;
    b.Eyes(FrontAt(s, eyeT), 0.09f, 0.24f, {1.0f, 0.95f, 0.35f, 1.0f}, {0.9f, 0.2f, 0.05f, 1.0f}, eyeT * s.wobble);
    const float crownY = s.height * 0.66f;
    const float crownR = s.radius * 0.62f;
    const vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
    b.SetTint(0.0f);
    b.Cylinder({0.0f, crownY, 0.0f}, crownR, crownR, 0.08f, 12, gold);
    for (int i = 0; i < 6; ++i)
        b.Cylinder(RingPoint({0.0f, crownY + 0.07f, 0.0f}, RingAngle(static_cast<float>(i), 6), crownR), 0.05f, 0.0f,
                   0.2f, 5, gold);
    return Glowing(b.Finish());
}

MeshData Flamering() {
    // a burning ring on the ground
    MeshBuilder b;
    b.Torus({0.0f, 0.08f, 0.0f}, 0.5f, 0.08f, 20, 6, {0.6f, 0.6f, 0.6f, 1.0f});
    Style s;
    s.radius = 0.07f;
    s.spikes = 3;
    s.spikeLength = 0.45f;
    for (int i = 0; i < 10; ++i) {
        s.seed = 70u + static_cast<unsigned>(i);
        s.height = 0.24f + 0.08f * static_cast<float>(i % 3);
        b.Flame(RingPoint({0.0f, 0.07f, 0.0f}, RingAngle(static_cast<float>(i), 10), 0.5f), s);
    }
    return Glowing(b.Finish());
}

MeshData FirePillar() {
    // a column of fire rising from a ring of stones
    MeshBuilder b;
    b.SetTint(0.0f);
    const vec4 stone{0.22f, 0.18f, 0.16f, 1.0f};
    for (int i = 0; i < 7; ++i) {
        const float a = RingAngle(static_cast<float>(i), 7);
        b.Box(RingPoint({0.0f, 0.07f, 0.0f}, a, 0.45f), {0.2f, 0.14f, 0.17f}, stone, glm::angleAxis(a, vec3(0, 1, 0)));
    }
    b.SetTint(1.0f);
    Style s;
    s.radius = 0.36f;
    s.height = 2.2f;
    s.spikes = 6;
    s.spikeLength = 0.3f;
    s.jag = 0.35f;
    s.wobble = 1.4f;
    s.seed = 91;
    b.Flame(vec3(0.0f), s);
    return Glowing(b.Finish());
}

MeshData Sparky() {
    // a crackling ball of sparks floating at body height
    MeshBuilder b;
    const vec3 center{0.0f, 0.5f, 0.0f};
    b.Sphere(center, vec3(0.24f), 4, 7, {1.0f, 1.0f, 1.0f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f});
    const vec4 spark{1.0f, 0.95f, 0.8f, 1.0f};
    const vec3 directions[] = {{1, 0.3f, 0}, {-1, 0.3f, 0.2f}, {0, 1, 0}, {0.3f, -0.7f, 0.6f}, {0, 0.2f, -1},
                               {0.7f, 0.6f, 0.7f}, {-0.6f, 0.7f, -0.5f}, {-0.5f, -0.5f, -0.6f}, {0.6f, -0.2f, -0.7f}};
    b.SetTint(0.5f);
    for (const vec3& d : directions) {
        const vec3 axis = glm::normalize(d);
        b.Cylinder(center + axis * 0.17f, 0.07f, 0.0f, 0.3f, 4, spark, axis);
    }
    b.Eyes(center + vec3(0.0f, 0.04f, 0.21f), 0.05f, 0.12f, {1, 1, 1, 1}, c_Pupil);
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = 0.4f;  // it crackles all over
    return Glowing(std::move(mesh), 1.0f);
}

MeshData Ember() {
    // a glowing coal with a small flame on it
    MeshBuilder b;
    b.Sphere({0.0f, 0.22f, 0.0f}, {0.36f, 0.22f, 0.32f}, 3, 6, {1.0f, 1.0f, 1.0f, 1.0f}, {0.45f, 0.45f, 0.45f, 1.0f});
    b.SetTint(0.0f);
    const vec4 crust{0.16f, 0.08f, 0.06f, 1.0f};
    b.Box({0.13f, 0.36f, 0.07f}, {0.17f, 0.1f, 0.2f}, crust, glm::angleAxis(0.5f, vec3(0, 1, 0)));
    b.Box({-0.15f, 0.3f, -0.09f}, {0.2f, 0.1f, 0.14f}, crust, glm::angleAxis(-0.4f, vec3(0, 1, 0)));
    b.SetTint(1.0f);
    Style s;
    s.radius = 0.16f;
    s.height = 0.55f;
    s.spikes = 3;
    s.spikeLength = 0.5f;
    s.seed = 101;
    b.Flame({0.0f, 0.34f, 0.0f}, s);
    b.Eyes({0.0f, 0.28f, 0.29f}, 0.06f, 0.14f, c_EyeWhite, c_Pupil);
    return Glowing(b.Finish());
}

// A flame hugging a black bomb with a lit fuse, the bomb before it, toward +z.
MeshData BombCarrier(float radius, float height, int spikes, uint32_t seed) {
    Style s;
    s.radius = radius;
    s.height = height;
    s.spikes = spikes;
    s.seed = seed;
    MeshBuilder b;
    b.Flame(vec3(0.0f), s);
    b.Eyes(FrontAt(s, 0.62f), 0.08f, 0.2f, c_EyeWhite, c_Pupil, 0.62f * s.wobble);
    b.SetTint(0.0f);
    const vec4 shell{0.12f, 0.12f, 0.14f, 1.0f};
    const vec3 bomb{0.0f, 0.3f * height, radius * 0.95f};
    b.Sphere(bomb, vec3(radius * 0.62f), 4, 8, shell, shell);
    b.Cylinder(bomb + vec3(0.0f, radius * 0.55f, 0.0f), 0.04f, 0.04f, 0.22f, 4, {0.55f, 0.45f, 0.3f, 1.0f},
               vec3(0.0f, 1.0f, 0.0f));
    b.Sphere(bomb + vec3(0.0f, radius * 0.55f + 0.24f, 0.0f), vec3(0.07f), 2, 4, {1.0f, 0.9f, 0.3f, 1.0f},
             {1.0f, 0.9f, 0.3f, 1.0f});
    b.SetTint(1.0f);
    return Glowing(b.Finish());
}

MeshData EnemyProjectile() {
    // a fireball of unit diameter, centred on its object, its tail towards -z
    MeshBuilder b;
    b.Sphere(vec3(0.0f), vec3(0.34f), 4, 8, {1.0f, 1.0f, 0.9f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f});
    b.SetTint(0.6f);
    const vec4 tongue{1.0f, 0.9f, 0.7f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        const float a = RingAngle(static_cast<float>(i), 6);
        const vec3 axis = glm::normalize(vec3(std::cos(a) * 0.6f, std::sin(a) * 0.6f, -1.0f));
        b.Cylinder(axis * 0.22f, 0.12f, 0.0f, 0.28f, 4, tongue, axis);
    }
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = 0.5f;
    return Glowing(std::move(mesh), 1.0f);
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
    catalog.Register("Bombstill", [] { return BombCarrier(0.5f, 1.1f, 4, 131); });
    catalog.Register("Bombirat", [] { return BombCarrier(0.4f, 1.0f, 3, 137); });
}

}  // namespace frontend
