#include <glm/gtc/quaternion.hpp>

#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

namespace {

using glm::vec3;
using glm::vec4;

// The coat takes the material's colour; everything else keeps its own.
struct FigureLook {
    vec4 coat{1.0f};
    vec4 stripe;
    vec4 trousers;
    vec4 boots;
    vec4 skin;
    vec4 gloves;
    bool firefighter = true;  // air tanks and nozzle
    vec4 hair{0.25f, 0.16f, 0.1f, 1.0f};
};

// Where the helmet sits on the figure: the content puts the "FirefighterHat" object here, on
// the figure's own object.
const vec3 c_HatPlace{0.0f, 1.6f, 0.0f};
const vec3 c_HeadCenter{0.0f, 1.52f, 0.0f};

void AddHelmet(MeshBuilder& b, vec3 headCenter) {
    // dome, brim (longer at the back, as firefighters' helmets are) and the front badge; the
    // shell takes the material's colour
    const vec4 shell{1.0f}, shade{0.78f, 0.78f, 0.78f, 1.0f};
    b.SetTint(1.0f);
    b.Sphere(headCenter + vec3(0.0f, 0.06f, 0.0f), vec3(0.2f, 0.17f, 0.21f), 4, 10, shell, shade);
    b.Cylinder(headCenter + vec3(0.0f, 0.0f, -0.03f), 0.29f, 0.27f, 0.035f, 12, shade);
    b.Box(headCenter + vec3(0.0f, 0.21f, 0.0f), vec3(0.05f, 0.04f, 0.34f), shade);  // the ridge
    b.SetTint(0.0f);
    b.Box(headCenter + vec3(0.0f, 0.12f, 0.19f), vec3(0.1f, 0.1f, 0.03f), {1.0f, 0.85f, 0.3f, 1.0f});
    b.SetTint(1.0f);
}

// A standing figure about 1.7 tall, facing +z, feet on y = 0, with parts an animation moves.
// The helmet is a mesh of its own ("FirefighterHat"), worn at c_HatPlace.
MeshData Figure(const FigureLook& look) {
    MeshBuilder b;
    const float hipY = 0.78f;
    const float shoulderY = 1.32f;
    const vec3 headCenter = c_HeadCenter;

    b.BeginPart("Body", {0.0f, hipY, 0.0f});
    b.SetTint(1.0f);
    b.Box({0.0f, 1.06f, 0.0f}, {0.5f, 0.56f, 0.3f}, look.coat);
    b.SetTint(0.0f);
    b.Box({0.0f, 0.92f, 0.0f}, {0.52f, 0.06f, 0.32f}, look.stripe);
    b.Box({0.0f, 0.8f, 0.0f}, {0.5f, 0.06f, 0.31f}, look.trousers * vec4(0.7f, 0.7f, 0.7f, 1.0f));
    b.Box({0.0f, 1.36f, 0.0f}, {0.2f, 0.08f, 0.2f}, look.skin);  // neck
    if (look.firefighter) {
        b.Cylinder({-0.1f, 0.86f, -0.24f}, 0.085f, 0.085f, 0.46f, 8, {0.72f, 0.74f, 0.78f, 1.0f});
        b.Cylinder({0.1f, 0.86f, -0.24f}, 0.085f, 0.085f, 0.46f, 8, {0.72f, 0.74f, 0.78f, 1.0f});
        b.Box({0.0f, 1.1f, -0.17f}, {0.36f, 0.4f, 0.04f}, {0.2f, 0.2f, 0.22f, 1.0f});
    }

    b.BeginPart("Head", {0.0f, 1.36f, 0.0f});
    b.Sphere(headCenter, vec3(0.16f, 0.17f, 0.16f), 4, 8, look.skin);
    b.Box(headCenter + vec3(-0.06f, 0.02f, 0.15f), vec3(0.035f, 0.045f, 0.02f), {0.1f, 0.1f, 0.12f, 1.0f});
    b.Box(headCenter + vec3(0.06f, 0.02f, 0.15f), vec3(0.035f, 0.045f, 0.02f), {0.1f, 0.1f, 0.12f, 1.0f});
    if (!look.firefighter) b.Sphere(headCenter + vec3(0.0f, 0.07f, -0.02f), vec3(0.17f, 0.13f, 0.17f), 3, 8, look.hair);

    for (float side : {-1.0f, 1.0f}) {
        const vec3 shoulder{side * 0.32f, shoulderY, 0.0f};
        b.BeginPart(side < 0.0f ? "ArmLeft" : "ArmRight", shoulder);
        b.SetTint(1.0f);
        b.Box(shoulder + vec3(0.0f, -0.22f, 0.0f), {0.14f, 0.48f, 0.16f}, look.coat);
        b.SetTint(0.0f);
        b.Box(shoulder + vec3(0.0f, -0.3f, 0.0f), {0.15f, 0.05f, 0.17f}, look.stripe);
        b.Box(shoulder + vec3(0.0f, -0.5f, 0.0f), {0.13f, 0.1f, 0.14f}, look.gloves);
        if (look.firefighter && side > 0.0f) {
            // the hose nozzle, held forward
            b.Cylinder(shoulder + vec3(0.0f, -0.5f, 0.02f), 0.045f, 0.03f, 0.32f, 8, {0.25f, 0.25f, 0.28f, 1.0f},
                       vec3(0, 0, 1));
            b.Cylinder(shoulder + vec3(0.0f, -0.5f, 0.32f), 0.05f, 0.05f, 0.06f, 8, {0.95f, 0.75f, 0.1f, 1.0f},
                       vec3(0, 0, 1));
        }
    }

    for (float side : {-1.0f, 1.0f}) {
        const vec3 hip{side * 0.12f, hipY, 0.0f};
        b.BeginPart(side < 0.0f ? "LegLeft" : "LegRight", hip);
        b.Box(hip + vec3(0.0f, -0.34f, 0.0f), {0.19f, 0.62f, 0.21f}, look.trousers);
        b.Box(hip + vec3(0.0f, -0.45f, 0.0f), {0.2f, 0.05f, 0.22f}, look.stripe);
        b.Box(hip + vec3(0.0f, -0.71f, 0.04f), {0.2f, 0.14f, 0.3f}, look.boots);
    }

    MeshData mesh = b.Finish();
    mesh.rig = "Figure";
    return mesh;
}

FigureLook FirefighterLook() {
    FigureLook look;
    look.stripe = {0.85f, 0.9f, 0.92f, 1.0f};
    look.trousers = {0.16f, 0.2f, 0.34f, 1.0f};
    look.boots = {0.1f, 0.1f, 0.1f, 1.0f};
    look.skin = {0.96f, 0.76f, 0.6f, 1.0f};
    look.gloves = {0.3f, 0.22f, 0.16f, 1.0f};
    return look;
}

}  // namespace

void RegisterCharacterMeshes(MeshCatalog& catalog) {
    catalog.Register("Firefighter", [] { return Figure(FirefighterLook()); });
    catalog.Register("FirefighterHat", [] {
        // the helmet, its object at c_HatPlace on the figure's object
        MeshBuilder b;
        b.BeginPart("FirefighterHat");
        AddHelmet(b, c_HeadCenter - c_HatPlace);
        return b.Finish();
    });
    catalog.Register("Civilian", [] {
        FigureLook look;
        look.coat = {1.0f, 1.0f, 1.0f, 1.0f};
        look.stripe = {0.22f, 0.48f, 0.7f, 1.0f};
        look.trousers = {0.35f, 0.3f, 0.25f, 1.0f};
        look.boots = {0.2f, 0.14f, 0.1f, 1.0f};
        look.skin = {0.86f, 0.64f, 0.5f, 1.0f};
        look.gloves = look.skin;
        look.firefighter = false;
        return Figure(look);
    });
}

}  // namespace frontend
