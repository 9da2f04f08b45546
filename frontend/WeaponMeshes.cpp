/*
 * Builds the meshes of the weapons and their water, frost and bomb effects from simple solids,
 * discs and quads. Each builder fills its own MeshBuilder, takes the finished mesh, sets the
 * flame, glow or shell values it needs and, for see-through ones, ends by choosing a blend mode.
 * The builders share no state beyond two constant colours, so one can be changed without touching
 * another. They are private to this unit and reach the rest of the program through the catalogue,
 * under the names given at the end.
 */
#include <cmath>

#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

namespace {

using glm::vec3;
using glm::vec4;

const vec4 c_Water{0.25f, 0.62f, 1.0f, 0.85f};
const vec4 c_Foam{0.85f, 0.95f, 1.0f, 0.9f};

// Changes nothing but the blend, so glow, flame and closedShell set beforehand are kept. The mesh
// comes in by value, which lets callers move theirs in without copying the vertices.
MeshData Transparent(MeshData mesh, MeshBlend blend = MeshBlend::Alpha) {
    mesh.blend = blend;
    return mesh;
}

MeshData WaterJet() {
    // a stretched drop flying along +z
    MeshBuilder b;
    b.Sphere(vec3(0.0f), {0.09f, 0.09f, 0.28f}, 3, 7, c_Foam, c_Water);
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = 0.2f;
    mesh.glow = 0.5f;
    return Transparent(std::move(mesh));
}

MeshData WaterSplash() {
    MeshBuilder b;
    b.Disc({0.0f, 0.02f, 0.0f}, 0.35f, 8, c_Water, 0.3f, 3);
    for (int i = 0; i < 7; ++i) {
        const float a = RingAngle(static_cast<float>(i), 7);
        // Half a unit outward for one unit up leans each spike about 27 degrees from the vertical,
        // away from the centre.
        const vec3 axis = glm::normalize(RingPoint({0.0f, 1.0f, 0.0f}, a, 0.5f));
        b.Cylinder(RingPoint(vec3(0.0f), a, 0.2f), 0.05f, 0.0f, 0.3f, 4, c_Foam, axis);
    }
    MeshData mesh = b.Finish();
    mesh.glow = 0.4f;
    return Transparent(std::move(mesh));
}

MeshData WetFloor() {
    MeshBuilder b;
    // The flat pieces lie at slightly different heights, here 0.015, the splash's disc at 0.02 and
    // the water ring at 0.03, so that they don't fight for depth with each other or with a floor
    // at 0.
    b.Disc({0.0f, 0.015f, 0.0f}, 0.6f, 12, {0.2f, 0.45f, 0.8f, 0.45f}, 0.25f, 17);
    return Transparent(b.Finish(), MeshBlend::Decal);
}

MeshData WaterRing() {
    // the rim of a disc of radius 1 where water lands: a thin band lying on the floor
    MeshBuilder b;
    const int segments = 20;
    const vec3 lift{0.0f, 0.03f, 0.0f};
    for (int i = 0; i < segments; ++i) {
        // Each segment ends at the angle where the next begins, so neighbouring quads share an
        // edge and the band has no gaps; the last one, i = 19, ends at 20 of 20 and closes the
        // ring.
        const float a0 = RingAngle(static_cast<float>(i), segments), a1 = RingAngle(static_cast<float>(i + 1), segments);
        // The last argument is a point one unit below the band, on its inner side, so the band
        // faces up.
        b.Quad(RingPoint(lift, a0, 0.82f), RingPoint(lift, a1, 0.82f), RingPoint(lift, a1, 1.0f), RingPoint(lift, a0, 1.0f),
               c_Foam, lift - vec3(0.0f, 1.0f, 0.0f));
    }
    MeshData mesh = b.Finish();
    mesh.glow = 1.0f;
    return Transparent(std::move(mesh), MeshBlend::Additive);
}

MeshData Hose() {
    // a hose nozzle pointing along +z
    MeshBuilder b;
    b.Cylinder({0.0f, 0.0f, -0.2f}, 0.07f, 0.05f, 0.4f, 8, {0.3f, 0.3f, 0.33f, 1.0f}, vec3(0, 0, 1));
    // The barrel starts at z = -0.2 and is 0.4 long, so this collar begins exactly where it ends;
    // change the two together.
    b.Cylinder({0.0f, 0.0f, 0.2f}, 0.065f, 0.065f, 0.08f, 8, {0.95f, 0.75f, 0.1f, 1.0f}, vec3(0, 0, 1));
    return b.Finish();
}

MeshData Sprinkler() {
    MeshBuilder b;
    b.Cylinder(vec3(0.0f), 0.25f, 0.2f, 0.12f, 10, {0.3f, 0.32f, 0.36f, 1.0f});
    b.Cylinder({0.0f, 0.12f, 0.0f}, 0.05f, 0.05f, 0.3f, 8, {0.6f, 0.62f, 0.66f, 1.0f});
    // The pipe runs from 0.12 to 0.42, so arms at 0.4 leave it just below its top. The side
    // mirrors them in x, and the 0.15 tilts both slightly upward.
    for (float side : {-1.0f, 1.0f})
        b.Cylinder({0.0f, 0.4f, 0.0f}, 0.04f, 0.03f, 0.35f, 6, {0.2f, 0.5f, 0.9f, 1.0f}, vec3(side, 0.15f, 0.0f));
    return b.Finish();
}

MeshData NitrogenBomb() {
    MeshBuilder b;
    b.Sphere(vec3(0.0f), vec3(0.2f), 4, 8, {0.75f, 0.92f, 1.0f, 1.0f}, {0.4f, 0.65f, 0.9f, 1.0f});
    // Starts at 0.17, inside the ball of radius 0.2, so no gap shows where the cap meets the
    // curved surface.
    b.Cylinder({0.0f, 0.17f, 0.0f}, 0.07f, 0.07f, 0.08f, 8, {0.35f, 0.38f, 0.42f, 1.0f});
    return b.Finish();
}

MeshData FrostArea() {
    MeshBuilder b;
    b.Disc({0.0f, 0.015f, 0.0f}, 1.0f, 16, {0.7f, 0.9f, 1.0f, 0.5f}, 0.15f, 29);
    // Six four-sided spikes, tapering to a point, stand a little past half way out on the disc of
    // radius 1.
    for (int i = 0; i < 6; ++i)
        b.Cylinder(RingPoint(vec3(0.0f), RingAngle(static_cast<float>(i), 6), 0.55f), 0.1f, 0.0f, 0.35f, 4,
                   {0.85f, 0.97f, 1.0f, 0.8f});
    return Transparent(b.Finish());
}

MeshData TidalWave() {
    // a curling wall of water, an arc in front of its object (+z)
    MeshBuilder b;
    const int segments = 12;
    for (int i = 0; i < segments; ++i) {
        // The arc spans 1.6 radians, about 92 degrees, and is centred on +z because x takes the
        // sine and z the cosine. The first of the 12 segments runs from -0.8 to about -0.667. The
        // cast makes the division a float one; with integers each step but the last would come out
        // as 0.
        const float a0 = -0.8f + 1.6f * static_cast<float>(i) / segments;
        const float a1 = -0.8f + 1.6f * static_cast<float>(i + 1) / segments;
        const vec3 d0{std::sin(a0), 0.0f, std::cos(a0)}, d1{std::sin(a1), 0.0f, std::cos(a1)};
        const vec3 inside{0.0f, 0.5f, 0.0f};
        // The profile leans inward from radius 1.5 at the floor to 1.3 at height 1.1, then the
        // foam strip turns outward to 1.45 at height 1.3. Both strips use the same points at 1.1,
        // so a change there must be made in both.
        b.Quad(d0 * 1.5f, d1 * 1.5f, d1 * 1.3f + vec3(0, 1.1f, 0), d0 * 1.3f + vec3(0, 1.1f, 0), c_Water, inside);
        b.Quad(d0 * 1.3f + vec3(0, 1.1f, 0), d1 * 1.3f + vec3(0, 1.1f, 0), d1 * 1.45f + vec3(0, 1.3f, 0),
               d0 * 1.45f + vec3(0, 1.3f, 0), c_Foam, inside);
    }
    MeshData mesh = b.Finish();
    // Grows with height, from 0 at the foot to 0.39 at the crest.
    for (auto& v : mesh.vertices) v.flame = v.position.y * 0.3f;
    return Transparent(std::move(mesh));
}

MeshData Fairy() {
    MeshBuilder b;
    const vec3 center{0.0f, 0.0f, 0.0f};
    b.Sphere(center, vec3(0.12f), 3, 7, {0.85f, 1.0f, 1.0f, 1.0f}, {0.3f, 0.75f, 1.0f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        // Only x is multiplied by the side, so both wings come from one formula as mirror images
        // and trail slightly behind the body, toward -z.
        b.Triangle(center, center + vec3(side * 0.3f, 0.18f, -0.05f), center + vec3(side * 0.26f, -0.05f, -0.1f),
                   {0.7f, 0.95f, 1.0f, 0.8f}, center + vec3(0, 0, 1));
    }
    MeshData mesh = b.Finish();
    mesh.glow = 0.8f;
    return mesh;
}

MeshData BubbleShield() {
    MeshBuilder b;
    // The centre at 0.9 with radius 1 makes the bubble reach from -0.1 to 1.9, so its lowest part
    // dips just under the object's origin.
    b.Sphere({0.0f, 0.9f, 0.0f}, vec3(1.0f), 6, 12, {0.6f, 0.9f, 1.0f, 0.4f}, {0.35f, 0.65f, 1.0f, 0.35f});
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = 0.15f;
    mesh.glow = 0.5f;
    mesh.closedShell = true;
    return Transparent(std::move(mesh));
}

MeshData Bomb() {
    MeshBuilder b;
    // Centre height equals radius, so the ball rests on y = 0 and tops out at 0.6; the cap from
    // 0.56 and the fuse from 0.62 each start inside the part below.
    b.Sphere({0.0f, 0.3f, 0.0f}, vec3(0.3f), 4, 9, {0.2f, 0.2f, 0.24f, 1.0f}, {0.08f, 0.08f, 0.1f, 1.0f});
    b.Cylinder({0.0f, 0.56f, 0.0f}, 0.06f, 0.06f, 0.08f, 6, {0.5f, 0.5f, 0.52f, 1.0f});
    b.Cylinder({0.0f, 0.62f, 0.0f}, 0.015f, 0.015f, 0.15f, 4, {0.6f, 0.5f, 0.3f, 1.0f}, glm::normalize(vec3(0.3f, 1, 0)));
    return b.Finish();
}

MeshData SprinklerSpray() {
    // a fan of spray over a disc of radius 1: a faint floor disc, a bright leading rim and jets
    // of drops thrown outward
    MeshBuilder b;
    b.Disc({0.0f, 0.02f, 0.0f}, 0.95f, 14, {0.45f, 0.8f, 1.0f, 0.35f}, 0.2f, 41);
    const int segments = 16;
    const vec3 lift{0.0f, 0.04f, 0.0f};
    for (int i = 0; i < segments; ++i) {
        const float a0 = RingAngle(static_cast<float>(i), segments), a1 = RingAngle(static_cast<float>(i + 1), segments);
        // The band starts at 0.86, inside the floor disc's 0.95, and since the blend adds up, the
        // overlap comes out brighter.
        b.Quad(RingPoint(lift, a0, 0.86f), RingPoint(lift, a1, 0.86f), RingPoint(lift, a1, 1.0f), RingPoint(lift, a0, 1.0f),
               c_Foam, lift - vec3(0.0f, 1.0f, 0.0f));
    }
    for (int i = 0; i < 6; ++i) {
        const float a = RingAngle(static_cast<float>(i), 6);
        b.Sphere(RingPoint({0.0f, 0.35f, 0.0f}, a, 0.55f), {0.06f, 0.06f, 0.06f}, 2, 5, c_Foam, c_Water);
    }
    MeshData mesh = b.Finish();
    mesh.glow = 0.8f;
    mesh.closedShell = true;  // its drops are round: each adds its near side only
    return Transparent(std::move(mesh), MeshBlend::Additive);
}

MeshData WaveRing() {
    // a ring wall of water of radius 1 with a foaming crest, its inside open
    MeshBuilder b;
    const int segments = 28;
    for (int i = 0; i < segments; ++i) {
        const float a0 = RingAngle(static_cast<float>(i), segments), a1 = RingAngle(static_cast<float>(i + 1), segments);
        const vec3 inside{0.0f, 0.5f, 0.0f};
        // The wall narrows from radius 1 at the floor to 0.9 at height 0.8, and the foam widens
        // again to 0.97 at height 1; the shared ring at 0.8 must stay the same in both quads.
        b.Quad(RingPoint(vec3(0.0f), a0, 1.0f), RingPoint(vec3(0.0f), a1, 1.0f), RingPoint({0.0f, 0.8f, 0.0f}, a1, 0.9f),
               RingPoint({0.0f, 0.8f, 0.0f}, a0, 0.9f), c_Water, inside);
        b.Quad(RingPoint({0.0f, 0.8f, 0.0f}, a0, 0.9f), RingPoint({0.0f, 0.8f, 0.0f}, a1, 0.9f),
               RingPoint({0.0f, 1.0f, 0.0f}, a1, 0.97f), RingPoint({0.0f, 1.0f, 0.0f}, a0, 0.97f), c_Foam, inside);
    }
    MeshData mesh = b.Finish();
    for (auto& v : mesh.vertices) v.flame = v.position.y * 0.3f;
    mesh.glow = 0.3f;
    return Transparent(std::move(mesh));
}

}  // namespace

// Hands over the builder functions, not finished meshes. A new builder needs a line here, since
// nothing outside this unit can name it, and the string is the key by which it is looked up.
void RegisterWeaponMeshes(MeshCatalog& catalog) {
    catalog.Register("Hose", Hose);
    catalog.Register("WaterJet", WaterJet);
    catalog.Register("WaterSplash", WaterSplash);
    catalog.Register("WetFloor", WetFloor);
    catalog.Register("WaterRing", WaterRing);
    catalog.Register("Sprinkler", Sprinkler);
    catalog.Register("NitrogenBomb", NitrogenBomb);
    catalog.Register("FrostArea", FrostArea);
    catalog.Register("TidalWave", TidalWave);
    catalog.Register("Fairy", Fairy);
    catalog.Register("BubbleShield", BubbleShield);
    catalog.Register("Bomb", Bomb);
    catalog.Register("SprinklerSpray", SprinklerSpray);
    catalog.Register("WaveRing", WaveRing);
}

}  // namespace frontend
