/*
 * Builds one burning building under the scenery root: its mesh, a wall collider, a ring of fires
 * and a row of civilians. BuildBuilding places the root and lists each fire and civilian in the
 * root's EnemyBuilding component. Those parts are children positioned in the building's own space,
 * so its position and turn carry them along. Counts, life and rewards come from the tuning, while
 * sizes and distances are the constants below.
 */
#include "content/scene/BuildingBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/EnemyParts.h"
#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "game/civilians/CivilianBase.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/weapons/WeaponTargetPriority.h"

namespace content {

using engine::GameObject;
using engine::ParticleSystem;
using engine::vec3;
using engine::vec4;

namespace {

// Width, height and depth. The walls reach 2.0 from the centre, so a fire at 2.45 has its middle
// 0.45 outside them, and its 0.6 radius overlaps the wall by 0.15. Changing the footprint means
// changing the ring and the door distance with it.
constexpr vec3 c_WallSize{4.0f, 2.8f, 4.0f};
// The fires sit on the ground this far from the building's centre along each side, just outside
// the walls, where the water reaches them.
constexpr float c_FireRing = 2.45f;
// Sets both the fire's collider and the scale of its model.
constexpr float c_FireRadius = 0.6f;
constexpr int c_FirePriority = 1;  // below the monsters that chase the firefighter
// The civilians wait in a row before the door.
constexpr float c_DoorDistance = 3.2f;
constexpr float c_CivilianSpacing = 0.8f;
constexpr float c_CivilianScale = 0.8f;

// The point of the square ring around the walls in the direction `degrees` (0 is the door, +z).
vec3 FirePlace(float degrees) {
    // Dividing by the larger component pushes the unit direction out from a circle to a square. At
    // 90 degrees the result is (2.45, 0, 0); at 45 both components are 0.707, which gives the
    // corner (2.45, 0, 2.45). The larger component is never below about 0.707, so the division
    // can't meet zero.
    const float radians = degrees * engine::math::Pi / 180.0f;
    const vec3 direction(std::sin(radians), 0.0f, std::cos(radians));
    const float reach = std::max(std::fabs(direction.x), std::fabs(direction.z));
    return direction * (c_FireRing / reach);
}

// Returns the particle system so that BuildFire can list it in the fire's m_Fire.
ParticleSystem& AddFlames(GameObject& fire) {
    GameObject& object = fire.GetScene().CreateObject("Flames", &fire.GetTransform());
    object.GetTransform().SetLocalPosition(vec3(0.0f, 0.3f, 0.0f));
    auto& flames = object.AddComponent<ParticleSystem>();
    flames.SetLooping(true);
    flames.SetDuration(1.0f);
    // tall enough to lick up the wall: a player sees from afar that the house burns
    flames.SetEmissionRate(14.0f);
    flames.SetStartLifetime({0.6f, 1.0f});
    flames.SetStartSpeed({1.2f, 2.2f});
    flames.SetStartSize({0.9f, 1.6f});
    flames.SetStartColor(vec4(1.0f, 0.45f, 0.08f, 0.95f));
    // Negative, so the flames are drawn upwards.
    flames.SetGravityModifier(-0.25f);
    flames.SetShape(ParticleSystem::Shape::Sphere, 0.45f);
    flames.SetSpace(ParticleSystem::SimulationSpace::World);
    flames.SetBlend(ParticleSystem::BlendMode::Additive);
    // At 14 particles a second living at most 1 second, about 14 are alive at once, which stays
    // under this cap.
    flames.SetMaxParticles(24);
    return flames;
}

// index runs from 0 to tuning.fires - 1, so fires is at least 1 wherever it divides here. With 4
// fires the angles are 0, 90, 180 and 270 degrees, one in the middle of each side.
game::EnemyBuildingFire& BuildFire(GameObject& building, const BuildingTuning& tuning, const ContentData& data, int index) {
    GameObject& root = building.GetScene().CreateObject("BuildingFire" + std::to_string(index + 1), &building.GetTransform());
    root.SetLayer(PhysicsLayers::c_Enemy);
    // spread evenly around the walls, the first one by the door
    root.GetTransform().SetLocalPosition(FirePlace(360.0f * static_cast<float>(index) / static_cast<float>(tuning.fires)));
    auto& fire = root.AddComponent<game::EnemyBuildingFire>();
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetKinematic(true);  // a fire stays where it burns
    root.AddComponent<engine::SphereCollider>(c_FireRadius, vec3(0.0f, c_BodyCentreHeight, 0.0f));
    root.AddComponent<game::WeaponTargetPriority>().m_Priority = c_FirePriority;
    // At the height of the collider's centre, so the point given to SetBaseFields is the middle of
    // the sphere that gets hit.
    GameObject& center = root.GetScene().CreateObject("Center", &root.GetTransform());
    center.GetTransform().SetLocalPosition(vec3(0.0f, c_BodyCentreHeight, 0.0f));
    // Scaled by the collider's diameter, 1.2. The renderer returned here is also handed to
    // SetBaseFields.
    engine::Renderer& glow = AddMesh(root, "Model", MeshNames::c_FireTrail,
                                     MakeMaterial("Fire", vec4(1.0f, 0.4f, 0.1f, 1.0f), {"_damageOpacity"}), vec3(0.0f),
                                     vec3(c_FireRadius * 2.0f));
    SetBaseFields(fire, data, tuning.fireLife, false, tuning.fireExperience, tuning.fireCoins, &glow,
                  &center.GetTransform());
    fire.m_Fire = {&AddFlames(root)};
    AddHitSmoke(root, 1.0f);
    AddRewards(root, data);
    return fire;
}

// Centres the row on the door whatever the count: 3 civilians stand at x = -0.8, 0 and 0.8, and 2
// at -0.4 and 0.4. Their z of 3.2 is 1.2 in front of the wall.
game::CivilianBase& BuildCivilian(GameObject& building, int index, int count) {
    GameObject& root = building.GetScene().CreateObject("Civilian" + std::to_string(index + 1), &building.GetTransform());
    const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)) * c_CivilianSpacing;
    root.GetTransform().SetLocalPosition(vec3(x, 0.0f, c_DoorDistance));
    root.GetTransform().SetLocalScale(vec3(c_CivilianScale));
    root.AddComponent<engine::MeshHolder>(MeshNames::c_Civilian);
    auto& animator = root.AddComponent<engine::Animator>(MeshNames::c_FigureRig);
    root.AddComponent<engine::Renderer>(MakeMaterial("Character", vec4(1.0f)));
    auto& civilian = root.AddComponent<game::CivilianBase>();
    civilian.m_Animator = &animator;
    return civilian;
}

}  // namespace

// The tuning's position is a point on the ground plane: its y becomes the scene's z, and the
// height is 0.
GameObject& BuildBuilding(GameObject& sceneryRoot, const BuildingTuning& tuning, const ContentData& data) {
    GameObject& root = sceneryRoot.GetScene().CreateObject("Building_" + tuning.name, &sceneryRoot.GetTransform());
    root.GetTransform().SetLocalPosition(vec3(tuning.position.x, 0.0f, tuning.position.y));
    root.GetTransform().SetLocalRotation(engine::math::Euler(0.0f, tuning.turn, 0.0f));

    GameObject& model = root.GetScene().CreateObject("Model", &root.GetTransform());
    model.AddComponent<engine::MeshHolder>(MeshNames::c_Building);
    model.AddComponent<engine::Renderer>(MakeMaterial("Wall", vec4(1.0f)));
    // A separate object, so that the wall size scales only the collider and the bounds layer
    // applies only to the walls, not to the model, fires or civilians.
    GameObject& walls = root.GetScene().CreateObject("Walls", &root.GetTransform());
    walls.SetLayer(PhysicsLayers::c_Bounds);
    // The box is centred on its object, so raising it by half its height, 1.4, puts its bottom on
    // the ground.
    walls.GetTransform().SetLocalPosition(vec3(0.0f, c_WallSize.y * 0.5f, 0.0f));
    walls.GetTransform().SetLocalScale(c_WallSize);
    walls.AddComponent<engine::BoxCollider>(vec3(1.0f));

    auto& building = root.AddComponent<game::EnemyBuilding>();
    building.m_CurrentStageNumber = data.game.currentStageNumber;
    building.m_TimeToShowMarker = tuning.timeToShowMarker;
    // A copy of the run upgrades with the weapon upgrades appended, so the shared content lists
    // stay unchanged.
    building.m_UpgradesAvailable = data.game.runUpgrades;
    building.m_UpgradesAvailable.insert(building.m_UpgradesAvailable.end(), data.game.weaponUpgrades.begin(),
                                        data.game.weaponUpgrades.end());
    // The lists keep index order, so the first fire is the one by the door. A count of 0 leaves
    // its list empty.
    for (int i = 0; i < tuning.fires; ++i) building.m_BuildingFires.push_back(&BuildFire(root, tuning, data, i));
    for (int i = 0; i < tuning.civilians; ++i) building.m_Civilians.push_back(&BuildCivilian(root, i, tuning.civilians));
    return root;
}

}  // namespace content
