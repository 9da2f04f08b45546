/*
 * Builds the templates of the frost bomb, the fairies, the breaking bubble and the revive blast,
 * together with their particle bursts. RegisterWaterWeaponTemplates ties each resource path to a
 * builder, which receives a root object and adds layer, components and meshes to it. Areas that
 * hurt get their trigger from AddReach, and the bursts share BuildBurst. Radii, times and heights
 * come from the tuning tables, while the pause state and the upgrades are handed from the game
 * data to the weapon components. Some builders load other templates, so those must be registered
 * first.
 */
#include "content/WaterWeaponTemplates.h"

#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "content/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/OceanFairyFixed.h"
#include "game/weapons/WeaponAOEBubble.h"
#include "game/weapons/WeaponAOENitrogenBomb.h"
#include "game/weapons/WeaponAOEOceanFairyFixed.h"
#include "game/weapons/WeaponAOERevive.h"
#include "game/weapons/WeaponProjectileParabola.h"
#include "game/weapons/WeaponTarget.h"

namespace content {

using engine::AnimationCurve;
using engine::GameObject;
using engine::Keyframe;
using engine::ParticleSystem;
using engine::vec3;
using engine::vec4;

namespace {

// Each colour serves both the particles and the area mesh of one weapon, so a change here keeps
// the two alike.
const vec4 c_Frost{0.75f, 0.93f, 1.0f, 0.9f};
const vec4 c_FairyGlow{0.55f, 1.0f, 0.95f, 1.0f};
const vec4 c_Bubble{0.55f, 0.85f, 1.0f, 0.9f};
const vec4 c_Revive{1.0f, 0.95f, 0.6f, 1.0f};

// The builders are not given the resources, so they reach them through the engine, which has to be
// up by the time a builder runs.
engine::Resources& Res() { return engine::Engine::Get().GetResources(); }

// A trigger sphere on the weapons' layer with the tracker an area hurts through.
void AddReach(GameObject& root, float radius) {
    // The builders call this before they add their own weapon component, so the collider and the
    // tracker are already on the object by then.
    root.SetLayer(PhysicsLayers::c_Weapon);
    root.AddComponent<engine::SphereCollider>(radius).SetTrigger(true);
    root.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::NONE;
}

// A burst of particles that goes back to the pool once they are gone.
void BuildBurst(GameObject& root, int count, ParticleSystem::MinMax speed, ParticleSystem::MinMax size, vec4 color,
                float gravity, float radius) {
    root.SetLayer(PhysicsLayers::c_Effect);
    auto& particles = root.AddComponent<ParticleSystem>();
    // A looping system would keep making particles and never be done, so the object would not get
    // back to its pool.
    particles.SetLooping(false);
    particles.SetPlayOnAwake(true);
    particles.SetDuration(0.2f);
    // With no steady emission, all `count` particles come from the single burst at time 0. The
    // longest-lived of them last 0.7 seconds.
    particles.SetEmissionRate(0.0f);
    particles.SetBursts({ParticleSystem::Burst{0.0f, count}});
    particles.SetStartLifetime({0.35f, 0.7f});
    particles.SetStartSpeed(speed);
    particles.SetStartSize(size);
    particles.SetStartColor(color);
    particles.SetGravityModifier(gravity);
    particles.SetShape(ParticleSystem::Shape::Sphere, radius);
    // In world space the particles stay where they were thrown, even if the root moves on.
    particles.SetSpace(ParticleSystem::SimulationSpace::World);
    particles.SetBlend(ParticleSystem::BlendMode::Additive);
    // Fades each particle from full to nothing over its life, so none of them vanishes abruptly.
    particles.SetAlphaOverLifetime(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    root.AddComponent<game::ParticlePoolObject>();
}

// A frost bomb: a trigger that meets monsters on its way, carried by a kinematic body along a
// high arc that starts at the hand's height and comes down on the floor.
void BuildNitrogenBomb(GameObject& root, const ContentData& data) {
    const NitrogenBombTuning& tuning = data.weapons.nitrogenBomb;
    root.SetLayer(PhysicsLayers::c_Weapon);
    auto& body = root.AddComponent<engine::Rigidbody>();
    // The arc is worked out by WeaponProjectileParabola; gravity or collision forces on the body
    // would pull it off that path.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    root.AddComponent<engine::SphereCollider>(0.2f).SetTrigger(true);
    auto& bomb = root.AddComponent<game::WeaponProjectileParabola>();
    bomb.m_TravelDuration = tuning.travelDuration;
    bomb.m_MaxHeight = tuning.maxHeight;
    bomb.m_CurveYOffest = 0.0f;
    // The curve's values are shares of maxHeight, so a hand 1 unit above the floor is 1 /
    // maxHeight: with a maxHeight of 4 the curve starts at 0.25. Below 1 the share is capped at 1,
    // and a height of zero or less gives 0 instead of a division by zero.
    const float start = tuning.maxHeight > 0.0f ? std::min(1.0f / tuning.maxHeight, 1.0f) : 0.0f;
    // Rises from the hand to the full height at 40% of the flight, where the curve is flat, and
    // falls to 0 at the end. The slope of -3 there makes the bomb come down steeply.
    bomb.m_YCurve = AnimationCurve({Keyframe{0.0f, start, 0.0f, 2.0f}, Keyframe{0.4f, 1.0f, 0.0f, 0.0f},
                                    Keyframe{1.0f, 0.0f, -3.0f, 0.0f}});
    // Needs the FrostBurst template to be registered before a bomb is built.
    bomb.m_HitParticle = Res().Load<game::ParticlePoolObject>(TemplatePaths::c_FrostBurst);
    bomb.m_Source = data.game.weapons.nitrogenBomb;
    AddMesh(root, "Model", MeshNames::c_NitrogenBomb, MakeMaterial("Standard", vec4(1.0f)));
}

// A frost pool: hurts and slows what stands in it; its size follows the table's reach (the pool's
// own scale), its look and its trigger are the same disc.
void BuildFrostPool(GameObject& root, const ContentData& data) {
    const game::GameData& assets = data.game;
    // This one radius sizes both the trigger and the drawn disc, so what the player sees is what
    // hurts.
    const float radius = data.weapons.nitrogenBomb.poolRadius;
    AddReach(root, radius);
    auto& pool = root.AddComponent<game::WeaponAOENitrogenBomb>();
    pool.m_GamePaused = assets.gamePaused;
    pool.m_WeaponUpgrade = assets.weapons.nitrogenBomb;
    // No upgrade is worked into the radius or into a damage figure here; the component is handed
    // the bonuses of the run and the permanent ones side by side.
    pool.m_DamageBonus = assets.damage.run;
    pool.m_DamageUpgradePermanent = assets.damage.permanent;
    pool.m_RangeUpgrade = assets.range.run;
    pool.m_RangeUpgradePermanent = assets.range.permanent;
    pool.m_Source = assets.weapons.nitrogenBomb;
    // the pool's height is a share of its width: the disc is drawn at the full width again
    AddMesh(root, "Ice", MeshNames::c_FrostArea, MakeMaterial("WaterUnlit", c_Frost), vec3(0.0f),
            vec3(radius, radius / game::WeaponAOENitrogenBomb::c_HeightShare, radius));
}

// A fairy: a glowing sprite with wings.
void BuildFairy(GameObject& root, const ContentData& data) {
    const game::GameData& assets = data.game;
    // The fairy gets no collider and sits on the effects' layer, as it touches no monster itself;
    // the strike loaded below does the hurting.
    root.SetLayer(PhysicsLayers::c_Effect);
    auto& fairy = root.AddComponent<game::OceanFairyFixed>();
    fairy.m_GamePaused = assets.gamePaused;
    // Both templates are loaded while the fairy is being built, so they have to be registered
    // before that happens.
    fairy.m_FairyAttack = Res().Load<game::WeaponAOEOceanFairyFixed>(TemplatePaths::c_FairyStrike);
    fairy.m_AttackFX = Res().Load<game::ParticlePoolObject>(TemplatePaths::c_FairySparkle);
    fairy.m_MinCooldown = data.weapons.fairies.minCooldown;
    fairy.m_WeaponUpgrade = assets.weapons.oceanFairy;
    fairy.m_AttackSpeedBonus = assets.attackSpeed.run;
    fairy.m_AttackSpeedBonusPermanent = assets.attackSpeed.permanent;
    AddMesh(root, "Model", MeshNames::c_Fairy, MakeMaterial("WaterUnlit", vec4(1.0f)), vec3(0.0f), vec3(1.6f));
}

// A fairy's strike: a small burst at the enemy, its rim showing for the moment it lasts.
void BuildFairyStrike(GameObject& root, const ContentData& data) {
    const game::GameData& assets = data.game;
    const float radius = data.weapons.fairies.strikeRadius;
    AddReach(root, radius);
    // Unlike the frost pool and the bubble's burst, the strike is handed no range bonuses.
    auto& strike = root.AddComponent<game::WeaponAOEOceanFairyFixed>();
    strike.m_GamePaused = assets.gamePaused;
    strike.m_WeaponUpgrade = assets.weapons.oceanFairy;
    strike.m_DamageBonus = assets.damage.run;
    strike.m_DamageUpgradePermanent = assets.damage.permanent;
    strike.m_Source = assets.weapons.oceanFairy;
    AddMesh(root, "Rim", MeshNames::c_WaterRing, MakeMaterial("WaterAdditive", c_FairyGlow), vec3(0.0f), vec3(radius));
}

// The burst of a breaking bubble: its area at the table's explosion area 1 is burst_radius wide.
void BuildShieldBurst(GameObject& root, const ContentData& data) {
    const game::GameData& assets = data.game;
    // The rim mesh below is scaled by the same value, so trigger and picture must be changed
    // together.
    AddReach(root, data.weapons.shield.burstRadius);
    auto& burst = root.AddComponent<game::WeaponAOEBubble>();
    burst.m_GamePaused = assets.gamePaused;
    burst.m_WeaponUpgrade = assets.weapons.bubble;
    burst.m_DamageBonus = assets.damage.run;
    burst.m_DamageUpgradePermanent = assets.damage.permanent;
    // The range bonuses go to the component; the radius given to the trigger and the rim is the
    // one from the table, without them.
    burst.m_RangeUpgrade = assets.range.run;
    burst.m_RangeUpgradePermanent = assets.range.permanent;
    burst.m_Source = assets.weapons.bubble;
    AddMesh(root, "Rim", MeshNames::c_WaterRing, MakeMaterial("WaterAdditive", c_Bubble), vec3(0.0f),
            vec3(data.weapons.shield.burstRadius));
}

// The blast around a revived firefighter.
void BuildReviveBlast(GameObject& root, const ContentData& data) {
    const game::GameData& assets = data.game;
    const float radius = data.weapons.revive.blastRadius;
    AddReach(root, radius);
    auto& blast = root.AddComponent<game::WeaponAOERevive>();
    blast.m_GamePaused = assets.gamePaused;
    // The other areas are handed a weapon upgrade; this one gets its base damage as a plain number
    // from the table, and the damage bonuses beside it.
    blast.m_BaseReviveDamage = data.weapons.revive.blastDamage;
    blast.m_DamageBonus = assets.damage.run;
    blast.m_DamageUpgradePermanent = assets.damage.permanent;
    blast.m_Source = assets.revive;
    AddMesh(root, "Rim", MeshNames::c_WaterRing, MakeMaterial("WaterAdditive", c_Revive), vec3(0.0f), vec3(radius));
}

}  // namespace

// A template that others load is registered ahead of them: FrostBurst before NitrogenBomb,
// FairySparkle and FairyStrike before Fairy. Keeping this order means that no builder can ask for
// a path that is not there yet.
void RegisterWaterWeaponTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data) {
    // The four bursts use only constants from this file, so their builders capture nothing.
    resources.RegisterTemplate(TemplatePaths::c_FrostBurst, [](GameObject& root) {
        BuildBurst(root, 14, {1.5f, 3.0f}, {0.08f, 0.18f}, c_Frost, 0.4f, 0.2f);
    });
    resources.RegisterTemplate(TemplatePaths::c_FairySparkle, [](GameObject& root) {
        BuildBurst(root, 8, {1.0f, 2.0f}, {0.06f, 0.12f}, c_FairyGlow, 0.0f, 0.15f);
    });
    resources.RegisterTemplate(TemplatePaths::c_ShieldBurstSpray, [](GameObject& root) {
        BuildBurst(root, 30, {3.0f, 5.0f}, {0.1f, 0.22f}, c_Bubble, 0.3f, 0.8f);
    });
    // The gravity modifier is negative, so the glow drifts upwards while the frost and the
    // bubble's spray sink.
    resources.RegisterTemplate(TemplatePaths::c_ReviveGlow, [](GameObject& root) {
        BuildBurst(root, 36, {2.0f, 4.5f}, {0.12f, 0.25f}, c_Revive, -0.2f, 0.6f);
    });
    // Each of these builders captures its own copy of the shared pointer, which keeps the data
    // alive as long as the builder exists, even after the caller has let go of it. Capturing by
    // reference would leave it dangling once this function returns.
    resources.RegisterTemplate(TemplatePaths::c_FrostPool, [data](GameObject& root) { BuildFrostPool(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_NitrogenBomb, [data](GameObject& root) { BuildNitrogenBomb(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_FairyStrike, [data](GameObject& root) { BuildFairyStrike(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_Fairy, [data](GameObject& root) { BuildFairy(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_ShieldBurst, [data](GameObject& root) { BuildShieldBurst(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_ReviveBlast, [data](GameObject& root) { BuildReviveBlast(root, *data); });
}

}  // namespace content
