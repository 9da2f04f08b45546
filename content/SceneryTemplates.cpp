/*
 * Builds a stage's scenery from its data and registers one template per scenery under its name. A
 * template adds the ground, the surrounding land, four walls and the buildings as children of the
 * root it is given. Ground and walls are boxes with colliders made by AddBox; the land around them
 * is only drawn. Sizes are in the ground plane, so size.x runs along x and size.y along z.
 */
#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "content/Templates.h"
#include "content/scene/BuildingBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/Renderer.h"

namespace content {

using engine::GameObject;
using engine::vec3;

namespace {

constexpr float c_WallThickness = 1.0f;
constexpr float c_GroundThickness = 1.0f;
// the land beyond the walls: this many times the stage's size, its top this far under the floor
constexpr float c_OutskirtsSpan = 5.0f;
// The drop keeps the land below the floor's top, so the two surfaces don't coincide and flicker
// where they overlap.
constexpr float c_OutskirtsDrop = 0.05f;
constexpr float c_OutskirtsShade = 0.75f;  // of the ground's colour

// A unit box mesh and collider, stretched by the object's scale.
GameObject& AddBox(GameObject& parent, const char* name, int layer, const char* mesh, engine::MaterialPtr material,
                   vec3 position, vec3 size) {
    GameObject& box = parent.GetScene().CreateObject(name, &parent.GetTransform());
    box.SetLayer(layer);
    box.GetTransform().SetLocalPosition(position);
    box.GetTransform().SetLocalScale(size);
    // The collider stays 1 on each side because the scale set above stretches it together with the
    // mesh.
    box.AddComponent<engine::BoxCollider>(vec3(1.0f));
    box.AddComponent<engine::MeshHolder>(mesh);
    box.AddComponent<engine::Renderer>(std::move(material));
    return box;
}

// Everything is centred on the root. For a stage of 20 by 30 the half sizes are 10 and 15, and the
// ground, which also carries the walls, is 22 by 32.
void BuildScenery(GameObject& root, const Scenery& scenery, const ContentData& data) {
    const float halfX = scenery.size.x * 0.5f;
    const float halfZ = scenery.size.y * 0.5f;
    const float outerX = scenery.size.x + 2.0f * c_WallThickness;
    const float outerZ = scenery.size.y + 2.0f * c_WallThickness;
    // the floor's top is at height 0, under the walls too
    AddBox(root, "Ground", PhysicsLayers::c_Ground, MeshNames::c_Ground, MakeMaterial("Ground", scenery.groundColor),
           vec3(0.0f, -c_GroundThickness * 0.5f, 0.0f), vec3(outerX, c_GroundThickness, outerZ));

    // seen only: nothing walks there
    GameObject& outskirts = root.GetScene().CreateObject("Outskirts", &root.GetTransform());
    outskirts.GetTransform().SetLocalPosition(vec3(0.0f, -c_OutskirtsDrop, 0.0f));
    // A stage of 20 by 30 gets land of 100 by 150. The height scale stays 1.
    outskirts.GetTransform().SetLocalScale(vec3(scenery.size.x * c_OutskirtsSpan, 1.0f, scenery.size.y * c_OutskirtsSpan));
    outskirts.AddComponent<engine::MeshHolder>(MeshNames::c_Outskirts);
    // Only the colour channels are darkened, 0.4 becoming 0.3; alpha is set to 1 whatever the
    // ground's is.
    const engine::vec4 land(engine::vec3(scenery.groundColor) * c_OutskirtsShade, 1.0f);
    outskirts.AddComponent<engine::Renderer>(MakeMaterial("Ground", land));

    GameObject& bounds = root.GetScene().CreateObject("Bounds", &root.GetTransform());
    bounds.SetLayer(PhysicsLayers::c_Bounds);
    // The four walls share this material. AddBox takes the pointer by value, so the move inside it
    // uses up a copy and not this one.
    engine::MaterialPtr wall = MakeMaterial("Wall", scenery.wallColor);
    // A box is placed by its centre, so half the height puts its foot on the floor: a wall of
    // height 3 sits at 1.5 and spans 0 to 3.
    const float y = scenery.wallHeight * 0.5f;
    const float h = scenery.wallHeight;
    // Half a thickness outwards puts the inner face exactly on the stage's edge: with a half size
    // of 10 the centre is at 10.5 and the face at 10, so the walls take no room from the stage.
    const float offX = halfX + c_WallThickness * 0.5f;
    const float offZ = halfZ + c_WallThickness * 0.5f;
    // North and south run the full outer width and so fill the corners.
    AddBox(bounds, "North", PhysicsLayers::c_Bounds, MeshNames::c_StageBounds, wall, vec3(0.0f, y, offZ),
           vec3(outerX, h, c_WallThickness));
    AddBox(bounds, "South", PhysicsLayers::c_Bounds, MeshNames::c_StageBounds, wall, vec3(0.0f, y, -offZ),
           vec3(outerX, h, c_WallThickness));
    // East and west are only as long as the stage itself, so they meet the other two walls without
    // overlapping them.
    AddBox(bounds, "East", PhysicsLayers::c_Bounds, MeshNames::c_StageBounds, wall, vec3(offX, y, 0.0f),
           vec3(c_WallThickness, h, scenery.size.y));
    AddBox(bounds, "West", PhysicsLayers::c_Bounds, MeshNames::c_StageBounds, wall, vec3(-offX, y, 0.0f),
           vec3(c_WallThickness, h, scenery.size.y));

    for (const BuildingTuning& building : scenery.buildings) BuildBuilding(root, building, data);
}

}  // namespace

// The data must not be null, as it is read at once. Nothing is built here; each template builds
// when it is called with a root.
void RegisterSceneryTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data) {
    for (const Scenery& scenery : data->scenery.sceneries) {
        const Scenery* entry = &scenery;
        // The entry points into the shared data, so the lambda holds the shared_ptr as well;
        // without it the pointer could outlive the sceneries.
        resources.RegisterTemplate(scenery.name, [data, entry](GameObject& root) { BuildScenery(root, *entry, *data); });
    }
}

}  // namespace content
