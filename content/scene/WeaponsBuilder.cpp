/*
 * Hangs the weapons under the firefighter, each on an object of its own with an unlocker tied to
 * its upgrade asset. Weapons that hit an area pair a trigger sphere with a WeaponTarget on the
 * same object, and the component that attacks sits beside them. Jets, bombs, bursts and fairies
 * are not built here but loaded as templates by path, so those must be available before
 * BuildWeapons runs. Pause flag, upgrades and bonuses are shared assets, stored as pointers in the
 * components. BuildWeapons also adds the damage tally, the starting weapon and the revive to the
 * player's root, and the shield is joined to the HUD by a separate call.
 */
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
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/Renderer.h"
#include "engine/core/Container.h"
#include "engine/ui/Image.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/OceanFairyFixed.h"
#include "game/weapons/PlayerRevive.h"
#include "game/weapons/PlayerShield.h"
#include "game/weapons/SprinklerTurn.h"
#include "game/weapons/Tsunami.h"
#include "game/weapons/WeaponAOEBubble.h"
#include "game/weapons/WeaponAOENitrogenBomb.h"
#include "game/weapons/WeaponAOERevive.h"
#include "game/weapons/WeaponAOESprinkler.h"
#include "game/weapons/WeaponAOETsunami.h"
#include "game/weapons/WeaponDamageTally.h"
#include "game/weapons/WeaponNitrogenBomb.h"
#include "game/weapons/WeaponOceanFairyFixed.h"
#include "game/weapons/WeaponProjectileParabola.h"
#include "game/weapons/WeaponTsunami.h"
#include "game/utils/ParticlePoolObject.h"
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

// Builds the one weapon here that carries a WeaponAutoAim, which is what AimTheFigure later
// searches for. Collider, target list and aim share the object, so the reach turns and moves
// together with the nozzle.
game::WeaponWaterHose& BuildHose(engine::Scene& scene, const ContentData& data, GameObject& player) {
    const WaterHoseTuning& tuning = data.weapons.waterHose;
    GameObject& object = scene.CreateObject("WaterHose", &player.GetTransform());
    object.SetLayer(PhysicsLayers::c_Weapon);
    // The collider below takes back the nozzle's height: a nozzle at y 1.1 gives a centre at -1.1,
    // level with the player's root. Raising the nozzle therefore does not lift the reach off the
    // monsters.
    object.GetTransform().SetLocalPosition(tuning.nozzle);
    // its reach: what comes inside is aimed at; the sphere stays level with the floor's monsters
    object.AddComponent<engine::SphereCollider>(tuning.targetRadius, vec3(0.0f, -tuning.nozzle.y, 0.0f)).SetTrigger(true);
    object.AddComponent<game::WeaponTarget>().m_TargetPriority = tuning.targetPriority;
    auto& aim = object.AddComponent<game::WeaponAutoAim>();
    aim.m_Speed = tuning.aimSpeed;
    aim.m_LockTarget = tuning.lockTarget;

    AddMesh(object, "Nozzle", MeshNames::c_Hose, MakeMaterial("Hose", engine::vec4(1.0f)));
    // The jets get a parent of their own at the mouth, so they follow the hose's turning without
    // being placed by hand.
    GameObject& jets = scene.CreateObject("Jets", &object.GetTransform());
    jets.GetTransform().SetLocalPosition(vec3(0.0f, 0.0f, 0.25f));  // at the nozzle's mouth

    auto& hose = object.AddComponent<game::WeaponWaterHose>();
    hose.m_WaterJetTemplate = engine::Engine::Get().GetResources().Load<game::WaterJet>(TemplatePaths::c_WaterJet);
    hose.m_WaterJetParent = &jets.GetTransform();
    hose.m_WeaponUpgrade = data.game.weapons.waterHose;
    hose.m_ProjectilesUpgradePermanent = data.game.projectiles;
    // The unlocker and the hose name the same upgrade asset, and so does the starting weapon grant
    // in BuildWeapons; all three must stay the same for the grant to bring out the hose.
    object.AddComponent<game::WeaponUnlocker>().m_WeaponUpgrade = data.game.weapons.waterHose;
    return hose;
}

// Asks the engine on each call and keeps no reference, so the engine must exist whenever a weapon
// is built.
engine::Resources& Res() { return engine::Engine::Get().GetResources(); }

// A weapon's object under the firefighter, hidden until `upgrade` first rises.
GameObject& WeaponObject(engine::Scene& scene, GameObject& player, const char* name, game::UpgradeDataBase* upgrade) {
    GameObject& object = scene.CreateObject(name, &player.GetTransform());
    // This is the layer for weapons in general; a builder that needs another one sets it after
    // this call, as the shield does.
    object.SetLayer(PhysicsLayers::c_Weapon);
    object.AddComponent<game::WeaponUnlocker>().m_WeaponUpgrade = upgrade;
    return object;
}

// A thrower's or a wave's bonus wiring: the run's and the bought pairs.
void WireBonuses(game::WeaponBase& weapon, const game::GameData& assets) {
    // Sets just the bonuses that the callers have in common. The weapon's own upgrade, its
    // templates and the projectile bonus are left to the caller.
    weapon.m_GamePaused = assets.gamePaused;
    weapon.m_AttackSpeedBonus = assets.attackSpeed.run;
    weapon.m_AttackSpeedBonusPermanent = assets.attackSpeed.permanent;
    weapon.m_DamageBonus = assets.damage.run;
    weapon.m_DamageBonusPermanent = assets.damage.permanent;
    weapon.m_RangeBonus = assets.range.run;
    weapon.m_RangeBonusPermanent = assets.range.permanent;
}

// The sprinkler: a head on the firefighter's back and arms that turn clockwise, each spraying an
// area at its end that grows with the sprinkler's table and the range bonuses.
GameObject& BuildSprinkler(engine::Scene& scene, const ContentData& data, GameObject& player) {
    const SprinklerTuning& tuning = data.weapons.sprinkler;
    const game::GameData& assets = data.game;
    GameObject& object = WeaponObject(scene, player, "Sprinkler", assets.weapons.sprinkler);
    // The head hangs under the weapon's object and not under the arms, so it does not take part in
    // their turning.
    AddMesh(object, "Head", MeshNames::c_Sprinkler, MakeMaterial("Standard", engine::vec4(1.0f)),
            vec3(0.0f, 1.2f, -0.3f), vec3(0.8f));
    GameObject& arms = scene.CreateObject("Arms", &object.GetTransform());
    // The turn sits on the parent of the pivots, so one rotation carries the arms round together
    // and keeps the angles between them.
    auto& turn = arms.AddComponent<game::SprinklerTurn>();
    turn.m_DegreesPerSecond = tuning.degreesPerSecond;
    turn.m_GamePaused = assets.gamePaused;
    // With zero arms the body never runs, so the division by the number of arms is not reached and
    // the sprinkler is left with its head alone.
    for (int i = 0; i < tuning.arms; ++i) {
        GameObject& pivot = scene.CreateObject("Arm", &arms.GetTransform());
        // The arms share the full circle evenly: three of them stand at 0, 120 and 240 degrees.
        pivot.GetTransform().SetLocalRotation(
            engine::math::AngleAxis(360.0f * static_cast<float>(i) / static_cast<float>(tuning.arms), engine::math::Up));
        GameObject& spray = scene.CreateObject("Spray", &pivot.GetTransform());
        spray.SetLayer(PhysicsLayers::c_Weapon);
        // The pivot gives the direction and this gives the distance: the spray moves out along the
        // pivot's own forward axis, so an arm length of 2.5 puts it on a circle of radius 2.5.
        spray.GetTransform().SetLocalPosition(vec3(0.0f, 0.0f, tuning.armLength));
        spray.AddComponent<engine::SphereCollider>(tuning.areaRadius, vec3(0.0f, 0.3f, 0.0f)).SetTrigger(true);
        // An area has no need to pick a single monster, so no priority is set; the component is
        // still there beside the trigger sphere.
        spray.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::NONE;
        // Each arm has its own area component, but they point at the same upgrade and bonuses, so
        // a raised sprinkler table counts for them all.
        auto& area = spray.AddComponent<game::WeaponAOESprinkler>();
        area.m_GamePaused = assets.gamePaused;
        area.m_Source = assets.weapons.sprinkler;
        area.m_WeaponUpgrade = assets.weapons.sprinkler;
        area.m_DamageBonus = assets.damage.run;
        area.m_DamageUpgradePermanent = assets.damage.permanent;
        area.m_AttackSpeedUpgrade = assets.attackSpeed.run;
        area.m_AttackSpeedBonusPermanent = assets.attackSpeed.permanent;
        area.m_RangeUpgrade = assets.range.run;
        area.m_RangeUpgradePermanent = assets.range.permanent;
        // The fan is scaled by the number that sets the collider's radius, so a change in tuning
        // alters picture and area together. As a child of the spray it also follows the spray's
        // own scale.
        AddMesh(spray, "Fan", MeshNames::c_SprinklerSpray, MakeMaterial("WaterAdditive", engine::vec4(0.6f, 0.9f, 1.0f, 0.7f)),
                vec3(0.0f), vec3(tuning.areaRadius));
    }
    return object;
}

// The upgrade's Range() is called while building, so this upgrade must not be null, unlike those
// that are merely stored. The collider gets the range as it stands at that moment; the bonuses
// reach the thrower through its own fields.
game::WeaponNitrogenBomb& BuildNitrogenBombThrower(engine::Scene& scene, const ContentData& data, GameObject& player) {
    const game::GameData& assets = data.game;
    GameObject& object = WeaponObject(scene, player, "NitrogenBomb", assets.weapons.nitrogenBomb);
    // the reach meets monsters level with the floor
    object.AddComponent<engine::SphereCollider>(assets.weapons.nitrogenBomb->Range()).SetTrigger(true);
    object.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::NONE;
    // The hand is where a bomb starts its flight, at about chest height to one side; it is
    // separate so that the collider can stay centred on the player's root.
    GameObject& hand = scene.CreateObject("Hand", &object.GetTransform());
    hand.GetTransform().SetLocalPosition(vec3(-0.3f, 1.0f, 0.2f));
    auto& thrower = object.AddComponent<game::WeaponNitrogenBomb>();
    WireBonuses(thrower, assets);
    thrower.m_ShootPlace = &hand.GetTransform();
    thrower.m_WeaponUpgrade = assets.weapons.nitrogenBomb;
    thrower.m_AoE = Res().Load<game::WeaponAOENitrogenBomb>(TemplatePaths::c_FrostPool);
    // The throwing limit is a tuning value apart from the collider's range, so changing one does
    // not change the other.
    thrower.m_MaxThrowingRange = data.weapons.nitrogenBomb.maxThrowingRange;
    thrower.m_ProjectilesUpgradePermanent = assets.projectiles;
    thrower.m_ShootTemplate = Res().Load<game::WeaponProjectileParabola>(TemplatePaths::c_NitrogenBomb);
    return thrower;
}

// The tidal wave: a ring wall of water that leaves the firefighter when the run starts and rises
// where the firefighter stood at each shot; its area hits what it sweeps over once.
game::WeaponTsunami& BuildTidalWave(engine::Scene& scene, const ContentData& data, GameObject& player) {
    const game::GameData& assets = data.game;
    GameObject& object = WeaponObject(scene, player, "TidalWave", assets.weapons.tsunami);
    // Weapon and water are two objects: the outer one has the unlocker and the firing component,
    // the inner one the moving wave with its collider and area.
    GameObject& waveObject = scene.CreateObject("TidalWaveWater", &object.GetTransform());
    waveObject.SetLayer(PhysicsLayers::c_Weapon);
    auto& wave = waveObject.AddComponent<game::Tsunami>();
    wave.m_Duration = data.weapons.tidalWave.duration;
    wave.m_MaxRadius = data.weapons.tidalWave.maxRadius;
    // it grows out fast and slows as it spreads, rises at once and sinks back at the end
    wave.m_XZCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The height begins at 0.3 of full, reaches full at key time 0.3 and falls to 0.4 at time 1,
    // so the wall is never flat while it spreads.
    wave.m_YCurve = engine::AnimationCurve({engine::Keyframe{0.0f, 0.3f}, engine::Keyframe{0.3f, 1.0f},
                                            engine::Keyframe{1.0f, 0.4f}});
    // The vertical position follows a similar course with a plateau: it rises from 0.6 to 1 by
    // time 0.2, stays there until 0.85 and ends at 0.7.
    wave.m_YPosCurve = engine::AnimationCurve({engine::Keyframe{0.0f, 0.6f}, engine::Keyframe{0.2f, 1.0f},
                                               engine::Keyframe{0.85f, 1.0f}, engine::Keyframe{1.0f, 0.7f}});
    // The sphere has radius 1 and the water mesh hangs under the same object, so scaling that
    // object resizes the hit area and the picture by the same factor.
    waveObject.AddComponent<engine::SphereCollider>(1.0f).SetTrigger(true);
    waveObject.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::NONE;
    auto& area = waveObject.AddComponent<game::WeaponAOETsunami>();
    area.m_GamePaused = assets.gamePaused;
    area.m_Source = assets.weapons.tsunami;
    area.m_Upgrade = assets.weapons.tsunami;
    area.m_DamageBonus = assets.damage.run;
    area.m_DamageBonusPermanent = assets.damage.permanent;
    AddMesh(waveObject, "Water", MeshNames::c_WaveRing, MakeMaterial("WaterUnlit", engine::vec4(0.5f, 0.8f, 1.0f, 0.8f)));
    auto& weapon = object.AddComponent<game::WeaponTsunami>();
    WireBonuses(weapon, assets);
    weapon.m_AlwaysFire = true;  // it has no reach: it fires on its cooldown
    // The firing component reaches the wave through this pointer, so the wave has to be built
    // before it is set.
    weapon.m_Tsunami = &wave;
    weapon.m_Upgrade = assets.weapons.tsunami;
    return weapon;
}

// Builds the fairies' anchor and its reach; the fairies themselves come from a template, and the
// projectile upgrade is handed over as their permanent bonus.
game::WeaponOceanFairyFixed& BuildFairies(engine::Scene& scene, const ContentData& data, GameObject& player) {
    const game::GameData& assets = data.game;
    const FairyTuning& tuning = data.weapons.fairies;
    GameObject& object = WeaponObject(scene, player, "Fairies", assets.weapons.oceanFairy);
    // the ring's centre: the fairies rest at its height
    object.GetTransform().SetLocalPosition(vec3(0.0f, tuning.height, 0.0f));
    // The centre is lowered by the height the object was raised: at a height of 1.5 it sits at
    // -1.5, back at the player's root, where monsters on the floor are met at the full range.
    object.AddComponent<engine::SphereCollider>(tuning.range, vec3(0.0f, -tuning.height, 0.0f)).SetTrigger(true);
    object.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::PRIORITY;
    auto& fairies = object.AddComponent<game::WeaponOceanFairyFixed>();
    fairies.m_FairyTemplate = Res().Load<game::OceanFairyFixed>(TemplatePaths::c_Fairy);
    // The same range goes to the collider and to the weapon; if the two differed, the weapon would
    // reckon with another reach than its trigger covers.
    fairies.m_Range = tuning.range;
    fairies.m_WeaponUpgrade = assets.weapons.oceanFairy;
    fairies.m_RangeBonus = assets.range.run;
    fairies.m_RangeBonusPermanent = assets.range.permanent;
    fairies.m_ProjectileBonusPermanent = assets.projectiles;
    return fairies;
}

// Gives back the shield component, which still lacks its HUD bar and fill; ShowShieldOnHud
// supplies those.
game::PlayerShield& BuildShield(engine::Scene& scene, const ContentData& data, GameObject& player) {
    const game::GameData& assets = data.game;
    GameObject& object = WeaponObject(scene, player, "BubbleShield", assets.weapons.bubble);
    // Replaces the weapon layer that WeaponObject has just set, so it must come after that call.
    object.SetLayer(PhysicsLayers::c_Effect);
    // The two named properties are the ones PlayerShield defines for damage and hits; the rim's
    // material goes without them.
    engine::Renderer& bubble = AddMesh(object, "Bubble", MeshNames::c_BubbleShield,
                                       MakeMaterial("WaterAdditive", engine::vec4(1.0f, 1.0f, 1.0f, 1.0f),
                                                    {game::PlayerShield::c_DamageOpacity, game::PlayerShield::c_HitShake}));
    // a bright rim round the feet, so the bubble reads from above at phone size
    AddMesh(bubble.GetGameObject(), "Rim", MeshNames::c_WaterRing,
            MakeMaterial("WaterAdditive", engine::vec4(0.75f, 0.9f, 1.0f, 0.9f)), vec3(0.0f), vec3(1.05f));
    auto& shield = object.AddComponent<game::PlayerShield>();
    shield.m_Model = &bubble.GetGameObject();
    // The bubble starts hidden, and the shield holds it as its model. The rim is a child of the
    // bubble, so the shield needs only this one object for both.
    bubble.GetGameObject().SetActive(false);
    shield.m_ExplosionParticle = Res().Load<game::ParticlePoolObject>(TemplatePaths::c_ShieldBurstSpray);
    shield.m_ExplosionAOEDamage = Res().Load<game::WeaponAOEBubble>(TemplatePaths::c_ShieldBurst);
    shield.m_Upgrade = assets.weapons.bubble;
    shield.m_GamePaused = assets.gamePaused;
    return shield;
}

}  // namespace

// Needs the player built and its component set, since the weapons hang on that object. Run it
// before AimTheFigure, which finds the hose among the player's children.
WeaponParts BuildWeapons(engine::Scene& scene, const ContentData& data, const PlayerParts& player) {
    WeaponParts parts;
    GameObject& root = player.player->GetGameObject();
    parts.tally = &root.AddComponent<game::WeaponDamageTally>();
    // The tally is bound in the scene's container ahead of the weapon builders, so it can already
    // be resolved while they add their components.
    scene.GetContainer().Bind<game::WeaponDamageTally>(parts.tally);
    parts.hose = &BuildHose(scene, data, root);
    parts.sprinkler = &BuildSprinkler(scene, data, root);
    parts.nitrogenBomb = &BuildNitrogenBombThrower(scene, data, root);
    parts.tsunami = &BuildTidalWave(scene, data, root);
    parts.fairies = &BuildFairies(scene, data, root);
    parts.shield = &BuildShield(scene, data, root);
    auto& grant = root.AddComponent<game::PlayerInitialWeapon>();
    // The starting weapon is named by its upgrade and not by its object: the hose waits behind its
    // unlocker like the others until this asset rises.
    grant.m_WeaponUpgrade = data.game.weapons.waterHose;
    grant.m_BonusWeaponsUpgradePermanent = data.game.bonusWeapons;
    auto& revive = root.AddComponent<game::PlayerRevive>();
    // The blast and the glow are templates, loaded once here and kept by the revive, so nothing
    // has to be looked up by path at the moment of reviving.
    revive.m_ReviveDamageAOE = Res().Load<game::WeaponAOERevive>(TemplatePaths::c_ReviveBlast);
    revive.m_ReviveFX = Res().Load<game::ParticlePoolObject>(TemplatePaths::c_ReviveGlow);
    revive.m_ReviveUpgradePermanent = data.game.revive;
    parts.revive = &revive;
    return parts;
}

// Kept apart from BuildWeapons so that the weapons can be built without a HUD. Parts without a
// shield are passed over, and the bar and fill pointers are stored just as they are given.
void ShowShieldOnHud(const WeaponParts& weapons, engine::GameObject* bar, engine::Image* fill) {
    if (!weapons.shield) return;
    weapons.shield->m_ShieldBar = bar;
    weapons.shield->m_ShieldFill = fill;
}

}  // namespace content
