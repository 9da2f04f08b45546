#include "content/scene/WeaponsBuilder.h"

#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "content/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/utils/Player.h"
#include "game/weapons/PlayerInitialWeapon.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponUnlocker.h"
#include "game/weapons/WeaponWaterHose.h"

namespace content {

using engine::GameObject;
using engine::vec3;

namespace {

game::WeaponWaterHose& BuildHose(engine::Scene& scene, const ContentData& data, GameObject& player) {
    const WaterHoseTuning& tuning = data.weapons.waterHose;
    GameObject& object = scene.CreateObject("WaterHose", &player.GetTransform());
    object.SetLayer(PhysicsLayers::c_Weapon);
    object.GetTransform().SetLocalPosition(tuning.nozzle);
    // its reach: what comes inside is aimed at; the sphere stays level with the floor's monsters
    object.AddComponent<engine::SphereCollider>(tuning.targetRadius, vec3(0.0f, -tuning.nozzle.y, 0.0f)).SetTrigger(true);
    object.AddComponent<game::WeaponTarget>().m_TargetPriority = tuning.targetPriority;
    auto& aim = object.AddComponent<game::WeaponAutoAim>();
    aim.m_Speed = tuning.aimSpeed;
    aim.m_LockTarget = tuning.lockTarget;

    AddMesh(object, "Nozzle", MeshNames::c_Hose, MakeMaterial("Hose", engine::vec4(1.0f)));
    GameObject& jets = scene.CreateObject("Jets", &object.GetTransform());
    jets.GetTransform().SetLocalPosition(vec3(0.0f, 0.0f, 0.25f));  // at the nozzle's mouth

    auto& hose = object.AddComponent<game::WeaponWaterHose>();
    hose.m_WaterJetTemplate = engine::Engine::Get().GetResources().Load<game::WaterJet>(TemplatePaths::c_WaterJet);
    hose.m_WaterJetParent = &jets.GetTransform();
    hose.m_WeaponUpgrade = data.game.weapons.waterHose;
    hose.m_ProjectilesUpgradePermanent = data.game.projectiles;
    object.AddComponent<game::WeaponUnlocker>().m_WeaponUpgrade = data.game.weapons.waterHose;
    return hose;
}

}  // namespace

WeaponParts BuildWeapons(engine::Scene& scene, const ContentData& data, const PlayerParts& player) {
    WeaponParts parts;
    GameObject& root = player.player->GetGameObject();
    parts.hose = &BuildHose(scene, data, root);
    root.AddComponent<game::PlayerInitialWeapon>().m_WeaponUpgrade = data.game.weapons.waterHose;
    return parts;
}

}  // namespace content
