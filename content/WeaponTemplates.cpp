#include <string>

#include "content/Looks.h"
#include "content/WaterWeaponTemplates.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "content/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/ParabolaMaker.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WaterJetSplash.h"
#include "game/utils/HapticFeedback.h"
#include "game/weapons/WeaponAOEWaterHose.h"
#include "game/weapons/WeaponTarget.h"

namespace content {

using engine::GameObject;
using engine::ParticleSystem;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 c_WaterColor{0.35f, 0.7f, 1.0f, 0.85f};
const vec4 c_FoamColor{0.85f, 0.95f, 1.0f, 0.9f};

engine::Resources& Res() { return engine::Engine::Get().GetResources(); }

// The stream's points and ends sit under an object this much larger than the jet, so that the
// jet's depths (a world distance x c_RangeConversion) land where the world distance says.
constexpr float c_StreamScale = 1.0f / game::WaterJet::c_RangeConversion;

// A jet: the stream's ends and drops under the scaled "Stream" object, the point where the water
// lands (with the splashes' spawn point under it), and the area it hurts there.
void BuildWaterJet(GameObject& root, const ContentData& data) {
    const WaterHoseTuning& hose = data.weapons.waterHose;
    const game::GameData& assets = data.game;
    root.SetLayer(PhysicsLayers::c_Effect);
    engine::Scene& scene = root.GetScene();
    auto& jet = root.AddComponent<game::WaterJet>();
    auto& arc = root.AddComponent<game::ParabolaMaker>();

    GameObject& stream = scene.CreateObject("Stream", &root.GetTransform());
    stream.GetTransform().SetLocalScale(vec3(c_StreamScale));
    GameObject& start = scene.CreateObject("Start", &stream.GetTransform());
    GameObject& end = scene.CreateObject("End", &stream.GetTransform());
    // level with the nozzle the water would fly on; it lands on the floor, the nozzle's height below
    end.GetTransform().SetLocalPosition(vec3(0.0f, -hose.nozzle.y / c_StreamScale, 0.0f));
    GameObject& spawn = scene.CreateObject("SplashPoint", &end.GetTransform());

    const auto water = MakeMaterial("WaterUnlit", c_WaterColor);
    for (int i = 0; i < hose.streamPoints; ++i) {
        GameObject& drop = scene.CreateObject("Drop", &stream.GetTransform());
        drop.SetLayer(PhysicsLayers::c_Effect);
        drop.GetTransform().SetLocalScale(vec3(1.0f / c_StreamScale));
        drop.AddComponent<engine::MeshHolder>(MeshNames::c_WaterJet);
        drop.AddComponent<engine::Renderer>(water);
        arc.m_Positions.push_back(&drop.GetTransform());
    }
    arc.m_StartPosition = &start.GetTransform();
    arc.m_EndPosition = &end.GetTransform();
    arc.m_MaxHeight = hose.arcHeight / c_StreamScale;

    jet.m_SpawnPosition = &spawn.GetTransform();
    jet.m_Ground = engine::Physics::LayerMaskOf(PhysicsLayers::c_Ground);
    jet.m_EndPoint = &end.GetTransform();
    jet.m_WeaponUpgrade = assets.weapons.waterHose;
    jet.m_RangeUpgrade = assets.range.run;
    jet.m_RangeUpgradePermanent = assets.range.permanent;
    jet.m_ParabolaMaker = &arc;
    jet.m_SplashFX = {Res().Load<game::WaterJetSplash>(TemplatePaths::c_WaterSplash),
                      Res().Load<game::WaterJetSplash>(TemplatePaths::c_WaterSpray)};
    jet.m_IntervalToSpawnSplash = hose.splashInterval;
    jet.m_WetFloor = Res().Load<game::EffectFloorBurned>(TemplatePaths::c_WetFloor);
    jet.m_IntervalToSpawnWetFloor = hose.wetFloorInterval;
    jet.m_DamageArea = Res().Load<game::WeaponAOEWaterHose>(TemplatePaths::c_WaterHoseDamage);
}

// Droplets thrown up where the water lands; `count` of them, `size` across.
ParticleSystem& AddDroplets(GameObject& parent, int count, ParticleSystem::MinMax speed, ParticleSystem::MinMax size,
                            vec4 color, float spread) {
    GameObject& object = parent.GetScene().CreateObject("Droplets", &parent.GetTransform());
    object.SetLayer(PhysicsLayers::c_Effect);
    object.GetTransform().SetLocalRotation(engine::math::Euler(-90.0f, 0.0f, 0.0f));  // the cone opens upward
    auto& drops = object.AddComponent<ParticleSystem>();
    drops.SetLooping(false);
    drops.SetPlayOnAwake(true);
    drops.SetDuration(0.1f);
    drops.SetEmissionRate(0.0f);
    drops.SetBursts({ParticleSystem::Burst{0.0f, count}});
    drops.SetStartLifetime({0.25f, 0.45f});
    drops.SetStartSpeed(speed);
    drops.SetStartSize(size);
    drops.SetStartColor(color);
    drops.SetGravityModifier(0.6f);
    drops.SetShape(ParticleSystem::Shape::Cone, 0.15f, spread);
    drops.SetSpace(ParticleSystem::SimulationSpace::World);
    drops.SetBlend(ParticleSystem::BlendMode::Alpha);
    drops.SetAlphaOverLifetime(engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    return drops;
}

// A splash: a crown of water on the floor and droplets. The splash is placed 0.3 under the
// floor it lands on, so what shows stands that much higher on it.
void BuildWaterSplash(GameObject& root) {
    root.SetLayer(PhysicsLayers::c_Effect);
    root.AddComponent<game::WaterJetSplash>();
    GameObject& model = root.GetScene().CreateObject("Crown", &root.GetTransform());
    model.SetLayer(PhysicsLayers::c_Effect);
    model.GetTransform().SetLocalPosition(vec3(0.0f, 0.3f, 0.0f));
    model.AddComponent<engine::MeshHolder>(MeshNames::c_WaterSplash);
    model.AddComponent<engine::Renderer>(MakeMaterial("WaterUnlit", c_FoamColor));
    AddDroplets(model, 6, {1.5f, 2.5f}, {0.06f, 0.12f}, c_FoamColor, 30.0f);
}

// A spray: a puff of fine droplets without a crown.
void BuildWaterSpray(GameObject& root) {
    root.SetLayer(PhysicsLayers::c_Effect);
    root.AddComponent<game::WaterJetSplash>();
    GameObject& lift = root.GetScene().CreateObject("Lift", &root.GetTransform());
    lift.GetTransform().SetLocalPosition(vec3(0.0f, 0.3f, 0.0f));
    AddDroplets(lift, 10, {1.0f, 2.0f}, {0.05f, 0.1f}, c_WaterColor, 50.0f);
}

// A wet mark on the floor that dries away: it holds for a moment, then fades out and goes back
// into the pool, as a scorch mark does.
void BuildWetFloor(GameObject& root, const ContentData& data) {
    const WetFloorTuning& tuning = data.weapons.waterHose.wetFloor;
    root.SetLayer(PhysicsLayers::c_Effect);
    root.GetTransform().SetLocalScale(vec3(tuning.radius / 0.6f));  // the mark's mesh is 0.6 across its radius
    root.AddComponent<engine::MeshHolder>(MeshNames::c_WetFloor);
    root.AddComponent<engine::Renderer>(
        MakeMaterial("Water", vec4(0.25f, 0.5f, 0.85f, 0.5f), {game::EffectFloorBurned::c_Alpha}));
    auto& mark = root.AddComponent<game::EffectFloorBurned>();
    mark.m_DelayToDecay = tuning.delayToDecay;
    mark.m_DecayFactor = tuning.decayFactor;
    mark.m_GamePaused = data.game.gamePaused;
}

// Where a jet's water lands: a trigger sphere that meets monsters and patches, its tracker and
// the hose's damage, with a faint ring that shows its reach.
void BuildWaterHoseDamage(GameObject& root, const ContentData& data) {
    const game::GameData& assets = data.game;
    const float radius = data.weapons.waterHose.damageRadius;
    root.SetLayer(PhysicsLayers::c_Weapon);
    root.AddComponent<engine::SphereCollider>(radius, vec3(0.0f, 0.3f, 0.0f)).SetTrigger(true);
    root.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::NONE;
    auto& area = root.AddComponent<game::WeaponAOEWaterHose>();
    area.m_GamePaused = assets.gamePaused;
    area.m_Source = assets.weapons.waterHose;
    area.m_WeaponUpgrade = assets.weapons.waterHose;
    area.m_DamageUpgrade = assets.damage.run;
    area.m_DamageUpgradePermanent = assets.damage.permanent;
    area.m_AttackSpeedUpgrade = assets.attackSpeed.run;
    area.m_AttackSpeedBonusPermanent = assets.attackSpeed.permanent;
    AddMesh(root, "Ring", MeshNames::c_WaterRing, MakeMaterial("WaterAdditive", vec4(0.5f, 0.8f, 1.0f, 0.35f)),
            vec3(0.0f), vec3(radius));
    // a short pop of the phone's vibration every few soakings
    root.AddComponent<game::HapticFeedback>();
}

}  // namespace

void RegisterWeaponTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data) {
    resources.RegisterTemplate(TemplatePaths::c_WaterSplash, BuildWaterSplash);
    resources.RegisterTemplate(TemplatePaths::c_WaterSpray, BuildWaterSpray);
    resources.RegisterTemplate(TemplatePaths::c_WetFloor, [data](GameObject& root) { BuildWetFloor(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_WaterHoseDamage,
                               [data](GameObject& root) { BuildWaterHoseDamage(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_WaterJet, [data](GameObject& root) { BuildWaterJet(root, *data); });
    RegisterWaterWeaponTemplates(resources, data);
}

}  // namespace content
