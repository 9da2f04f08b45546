#pragma once

#include <string>
#include <vector>

#include "AreaTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/player/PlayerLife.h"
#include "game/weapons/ParabolaMaker.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WaterJetSplash.h"
#include "game/weapons/WeaponAOEWaterHose.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponWaterHose.h"

namespace weapontest {

constexpr int c_GroundLayer = 8;
constexpr float c_NozzleHeight = 1.0f;

// The weapon scene with a player that has a life, the floor (a box on the ground layer with its
// top at height 0) and a hose on the player, 1 above its feet, facing the way the player faces:
//   the hose's tracker reaches 250 (DISTANCE), its aim turns at once;
//   the hose table reaches 300 (a jet's end depth 3 with no bonus), its levels hold 1, 1, 2 and 3
//   jets, each level hitting harder, every 1 s;
//   "Jet": three stream points between "Start" (at the jet) and "End" (on the floor), a splash
//   point under the end, "Splash" and "WetMark" effects, and a "HoseArea" of radius 1 where the
//   water lands.
class HoseFixture : public AreaFixture {
public:
    HoseFixture() : AreaFixture() {
        projectiles = &upgradetest::MakePermanentUpgrade(engine, "Projectiles", {0.0f, 1.0f, 1.9f});
        hose->m_Range = 300;
        hose->m_Levels.clear();
        for (auto [count, damage] : {std::pair{0, 0.0f}, {1, 2.0f}, {1, 3.0f}, {2, 4.0f}, {3, 5.0f}}) {
            game::UpgradeDataWeaponWaterHose::UpgradeItem level;
            level.m_Projectiles = count;
            level.m_AttackInterval = 1;
            level.m_Damage = damage;
            hose->m_Levels.push_back(level);
        }
        hose->Reset();

        auto& ground = scene().CreateObject("Ground");
        ground.SetLayer(c_GroundLayer);
        ground.GetTransform().SetPosition(vec3(0, -0.5f, 0));
        ground.AddComponent<engine::BoxCollider>(vec3(400, 1, 400));  // past the jets' full reach of 107

        resources().RegisterTemplate("Splash", [](engine::GameObject& root) { root.AddComponent<game::WaterJetSplash>(); });
        resources().RegisterTemplate("WetMark", [this](engine::GameObject& root) {
            auto& mark = root.AddComponent<game::EffectFloorBurned>();
            mark.m_DelayToDecay = 0.5f;
            mark.m_DecayFactor = 2;
            mark.m_GamePaused = &paused;
        });
        RegisterArea<game::WeaponAOEWaterHose>("HoseArea", [this](auto& area) {
            area.m_WeaponUpgrade = hose;
            area.m_DamageUpgrade = damage;
            area.m_DamageUpgradePermanent = damagePermanent;
            area.m_AttackSpeedUpgrade = attackSpeed;
            area.m_AttackSpeedBonusPermanent = attackSpeedPermanent;
        });
        resources().RegisterTemplate("Jet", [this](engine::GameObject& root) {
            auto& jet = root.AddComponent<game::WaterJet>();
            auto& arc = root.AddComponent<game::ParabolaMaker>();
            engine::Scene& s = root.GetScene();
            // the ends and drops under an object scaled so that depths are world distances x 0.028
            auto& stream = s.CreateObject("Stream", &root.GetTransform());
            stream.GetTransform().SetLocalScale(vec3(1.0f / game::WaterJet::c_RangeConversion));
            auto& start = s.CreateObject("Start", &stream.GetTransform());
            auto& end = s.CreateObject("End", &stream.GetTransform());
            end.GetTransform().SetLocalPosition(vec3(0, -c_NozzleHeight * game::WaterJet::c_RangeConversion, 0));
            auto& spawn = s.CreateObject("SplashPoint", &end.GetTransform());
            for (int i = 0; i < 3; ++i) arc.m_Positions.push_back(&s.CreateObject("Drop", &stream.GetTransform()).GetTransform());
            arc.m_StartPosition = &start.GetTransform();
            arc.m_EndPosition = &end.GetTransform();
            arc.m_MaxHeight = 0.5f;
            jet.m_ParabolaMaker = &arc;
            jet.m_EndPoint = &end.GetTransform();
            jet.m_SpawnPosition = &spawn.GetTransform();
            jet.m_Ground = engine::Physics::LayerMaskOf(c_GroundLayer);
            jet.m_WeaponUpgrade = hose;
            jet.m_RangeUpgrade = range;
            jet.m_RangeUpgradePermanent = rangePermanent;
            jet.m_SplashFX = {resources().Load<game::WaterJetSplash>("Splash")};
            jet.m_WetFloor = resources().Load<game::EffectFloorBurned>("WetMark");
            jet.m_DamageArea = resources().Load<game::WeaponAOEWaterHose>("HoseArea");
        });
    }

    // The hose on the player, made now.
    game::WeaponWaterHose& MakeHose() {
        scene().BeginBuild();
        auto& object = scene().CreateObject("Hose", &player->GetTransform());
        object.GetTransform().SetLocalPosition(vec3(0, c_NozzleHeight, 0));
        object.AddComponent<engine::SphereCollider>(250.0f).SetTrigger(true);
        object.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::DISTANCE;
        auto& aim = object.AddComponent<game::WeaponAutoAim>();
        aim.m_Speed = 1;
        auto& jets = scene().CreateObject("Jets", &object.GetTransform());
        auto& made = object.AddComponent<game::WeaponWaterHose>();
        made.m_WaterJetTemplate = resources().Load<game::WaterJet>("Jet");
        made.m_WaterJetParent = &jets.GetTransform();
        made.m_WeaponUpgrade = hose;
        made.m_ProjectilesUpgradePermanent = projectiles;
        scene().EndBuild();
        return made;
    }

    static std::vector<game::WaterJet*> Jets(const game::WeaponWaterHose& hose) {
        std::vector<game::WaterJet*> jets;
        for (const auto& jet : hose.WaterJets()) jets.push_back(jet.Get());
        return jets;
    }

    game::UpgradeDataPermanentPassive* projectiles = nullptr;
};

}  // namespace weapontest
