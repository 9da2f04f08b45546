/*
 * Turns the enemy tuning into templates: for each entry of the enemies map, RegisterEnemyTemplates
 * hands Resources a builder for the monster and, where the tuning has one, a builder for its
 * burning patch, its shot or its blast. The builders refer to each other only by path, so the
 * names used at registration and in the Load calls must come from the same TemplatePaths helpers.
 * A monster loads its patch and the patch loads a monster again, often the same one, which is why
 * the order of steps in BuildEnemy matters. All builders share one ContentData, and the components
 * they wire up point into it for pause state, bonuses and upgrades.
 */
#include <string>

#include "content/EnemyParts.h"
#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "content/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/collectable/CollectableCoin.h"
#include "game/data/ExperienceGiver.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/enemies/CurrencyDropper.h"
#include "game/enemies/EnemyBomb.h"
#include "game/enemies/EnemyBombElemental.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyEmber.h"
#include "game/enemies/EnemyFeedbacks.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFirePillar.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/enemies/EnemyFlamering.h"
#include "game/enemies/EnemyMovementFollow.h"
#include "game/enemies/EnemyMovementRandom.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemySparky.h"
#include "game/utils/FloatingText.h"
#include "game/utils/ScaleOverTime.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/weapons/WeaponTargetPriority.h"

namespace content {

using engine::GameObject;
using engine::ParticleSystem;
using engine::vec3;
using engine::vec4;
using game::EnemyInfo;
using EnemyName = EnemyInfo::EnemyName;

namespace {

// Monsters this wide or wider (and bosses) shake the camera when they die.
constexpr float c_ShakingRadius = 0.7f;

engine::Resources& Res() { return engine::Engine::Get().GetResources(); }

// The same string serves as the monster's template path, the root of its patch, shot and blast
// paths, and the name of its body mesh.
std::string NameOf(EnemyName name) { return std::string(EnemyInfo::NameOf(name)); }

}  // namespace

// The rate is zero and the system neither loops nor starts on awake, so a puff appears only when
// the owner emits one through the returned reference. The size scales both the puffs and the
// sphere they start from: size 2 gives puffs of 0.6 to 1.2 from a sphere of radius 0.6.
ParticleSystem& AddHitSmoke(GameObject& parent, float size) {
    GameObject& object = parent.GetScene().CreateObject("Smoke", &parent.GetTransform());
    object.GetTransform().SetLocalPosition(vec3(0.0f, c_BodyCentreHeight, 0.0f));
    auto& smoke = object.AddComponent<ParticleSystem>();
    smoke.SetPlayOnAwake(false);
    smoke.SetLooping(false);
    smoke.SetEmissionRate(0.0f);
    smoke.SetStartLifetime({0.5f, 0.8f});
    smoke.SetStartSpeed({0.5f, 1.2f});
    smoke.SetStartSize({0.3f * size, 0.6f * size});
    smoke.SetStartColor(vec4(0.85f, 0.85f, 0.9f, 0.7f));
    // Negative gravity lets the smoke drift upwards.
    smoke.SetGravityModifier(-0.05f);
    smoke.SetShape(ParticleSystem::Shape::Sphere, 0.3f * size);
    // In world space the puffs stay where the hit happened while the enemy walks on.
    smoke.SetSpace(ParticleSystem::SimulationSpace::World);
    return smoke;
}

// Used for monsters and for burning patches alike. The enemy keeps the model and center pointers,
// so both must belong to the object tree being built and must exist before this call.
void SetBaseFields(game::EnemyBase& enemy, const ContentData& data, float life, bool boss, float experience, int coins,
                   engine::Renderer* model, engine::Transform* center) {
    enemy.m_MaxLife = life;
    enemy.m_IsBoss = boss;
    enemy.m_FloatingText = Res().Load<game::FloatingText>(TemplatePaths::c_FloatingText);
    enemy.m_ExperienceOnDeath = experience;
    enemy.m_CoinOnDeath = coins;
    enemy.m_Center = center;
    enemy.m_GamePaused = data.game.gamePaused;
    enemy.m_HPSpawnBonus = data.game.globalHPBonus;
    enemy.m_ModelRenderer = model;
}

// Adds only the components that pay out and the run and permanent upgrades they take into account.
// The amounts themselves are put on the enemy by SetBaseFields.
void AddRewards(GameObject& root, const ContentData& data) {
    auto& giver = root.AddComponent<game::ExperienceGiver>();
    giver.m_PlayerExperience = data.game.playerExperience;
    giver.m_ExperienceUpgrade = data.game.experience.run;
    giver.m_ExperienceUpgradePermanent = data.game.experience.permanent;
    auto& dropper = root.AddComponent<game::CurrencyDropper>();
    dropper.m_CurrencyUpgrade = data.game.coins.run;
    dropper.m_CurrencyUpgradePermanent = data.game.coins.permanent;
    dropper.m_Coin = Res().Load<game::CollectableCoin>(TemplatePaths::c_Coin);
}

namespace {

// Declared ahead because BuildEnemy and BuildExplosion call them before their definitions.
void AddBomb(GameObject& root, game::EnemyBombElemental& carrier, const EnemyTuning& tuning, const ContentData& data);
void BuildProjectile(GameObject& root, const ProjectileTuning& projectile, vec4 color, const ContentData& data);

// Shared by monsters, patches and projectiles. The interval separates repeated hurts during a
// lasting contact; projectiles pass 0 because they are gone after the first hit.
game::EnemyDamage& AddDamage(GameObject& root, const ContentData& data, float damage, float interval) {
    auto& hurt = root.AddComponent<game::EnemyDamage>();
    hurt.m_Damage = damage;
    hurt.m_DamageInterval = interval;
    hurt.m_GamePaused = data.game.gamePaused;
    hurt.m_DamageBonus = data.game.globalDamageBonus;
    // it hurts the firefighter alone: the crowd it bumps into all the time need not tell it so
    hurt.SetContactLayers(engine::Physics::LayerMaskOf(PhysicsLayers::c_Player));
    return hurt;
}

// Must agree with EnemiesFile::FamilyOf. BuildEnemy picks the extra parts by the component type
// chosen here, while the reader picks the required tuning by family; a kind that gets
// EnemyBombElemental without being a BombCarrier would reach AddBomb with no bomb to read. A name
// not listed gets EnemyFire, which is how the Firespire kinds are served.
game::EnemyBase& AddEnemyBase(GameObject& root, EnemyName name) {
    switch (name) {
        case EnemyName::Flamering: return root.AddComponent<game::EnemyFlamering>();
        case EnemyName::FirePillar: return root.AddComponent<game::EnemyFirePillar>();
        case EnemyName::Sparky: return root.AddComponent<game::EnemySparky>();
        case EnemyName::Ember: return root.AddComponent<game::EnemyEmber>();
        case EnemyName::Bombstill:
        case EnemyName::Bombirat: return root.AddComponent<game::EnemyBombElemental>();
        default: return root.AddComponent<game::EnemyFire>();
    }
}

// Each case adds its own component and its own settings, then the fields of the common base are
// filled in once below.
void AddMovement(GameObject& root, const EnemyTuning& tuning, const ContentData& data) {
    game::EnemyMovementBase* movement = nullptr;
    switch (tuning.movement.kind) {
        case MovementKind::Follow: movement = &root.AddComponent<game::EnemyMovementFollow>(); break;
        case MovementKind::Random: {
            auto& random = root.AddComponent<game::EnemyMovementRandom>();
            random.m_TimeToChangeDirection = tuning.movement.changeDirectionTime;
            random.m_MaxDistanceFromPlayer = tuning.movement.maxDistanceFromPlayer;
            movement = &random;
            break;
        }
        // A monster that stands still gets no movement component, and leaving here keeps the null
        // pointer from being used below.
        case MovementKind::None: return;
    }
    movement->m_GamePaused = data.game.gamePaused;
    movement->m_MovementSpawnBonus = data.game.globalMovementBonus;
    movement->m_BaseMovementSpeed = tuning.speed;
}

// Expects tuning that has passed the reader, because the extra parts at the end rely on the
// family's trail, bomb or projectile being there.
void BuildEnemy(GameObject& root, const EnemyTuning& tuning, const ContentData& data) {
    const std::string name = NameOf(tuning.name);
    root.SetLayer(PhysicsLayers::c_Enemy);
    // first, so that a patch template that starts this monster finds its EnemyBase while this
    // template is still being built
    game::EnemyBase& enemy = AddEnemyBase(root, tuning.name);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);  // placed on the floor, and free to come in from beyond the walls
    // Mass grows with volume, taking a radius of 0.5 as mass 1: a radius of 1 weighs 8 and a
    // radius of 0.25 weighs 0.125, so large monsters push small ones aside.
    body.SetMass((tuning.radius / 0.5f) * (tuning.radius / 0.5f) * (tuning.radius / 0.5f));
    if (tuning.movement.kind == MovementKind::None) {
        // A monster without movement is kinematic, so the crowd pushing against it cannot shift
        // it.
        body.SetKinematic(true);
    } else {
        // it walks the floor: shoves from bodies whose centres sit higher or lower (the
        // firefighter's) and the up or down part of its chase would otherwise sink or lift it
        body.SetFrozenAxes(false, true, false);
    }
    root.AddComponent<engine::SphereCollider>(tuning.radius, vec3(0.0f, c_BodyCentreHeight, 0.0f));
    root.AddComponent<game::WeaponTargetPriority>().m_Priority = tuning.targetPriority;
    AddMovement(root, tuning, data);
    AddDamage(root, data, tuning.damage, tuning.damageInterval);

    GameObject& center = root.GetScene().CreateObject("Center", &root.GetTransform());
    // Unlike the collider, this point rises with the model: at scale 2 it sits at 1.0, the middle
    // of the visible body, while the collider stays at 0.5.
    center.GetTransform().SetLocalPosition(vec3(0.0f, c_BodyCentreHeight * tuning.scale, 0.0f));

    // the model is scaled by life (fire monsters) and by the spawn animation; its body by size
    GameObject& model = root.GetScene().CreateObject("Model", &root.GetTransform());
    // The mesh sits on a child of its own below the model, so the hit punch can scale the body
    // without overwriting the scale that life and spawning give the model.
    engine::Renderer& renderer =
        AddMesh(model, "Body", name, MakeMaterial("FireMonster", tuning.color, {"_damageOpacity", "_hitShake", "_addOffsetY"}),
                vec3(0.0f), vec3(tuning.scale));
    GameObject& bodyMesh = renderer.GetGameObject();

    // Has to wait until here, since the enemy stores pointers to the renderer and the center made
    // above.
    SetBaseFields(enemy, data, tuning.life, tuning.boss, tuning.experience, tuning.coins, &renderer, &center.GetTransform());

    auto& punch = root.AddComponent<engine::FeedbackPlayer>();
    punch.SetTarget(&bodyMesh);
    engine::Feedback swell;
    swell.kind = engine::Feedback::Kind::ScalePunch;
    swell.duration = 0.15f;
    // The punch is a quarter of the body's own scale, so it looks equally strong on every size:
    // 0.25 at scale 1, 0.5 at scale 2.
    swell.amplitude = vec3(0.25f * tuning.scale);
    punch.AddFeedback(swell);

    auto& feedbacks = root.AddComponent<game::EnemyFeedbacks>();
    feedbacks.m_DamageFeedback = &punch;
    feedbacks.m_ShakeCameraOnDeath = tuning.boss || tuning.radius >= c_ShakingRadius;
    feedbacks.m_DeathParticle = Res().Load<game::ParticlePoolObject>(TemplatePaths::c_EnemyDeath);
    // The same transform the punch scales, so that a punch cut short does not leave the body
    // swollen.
    feedbacks.m_BodyToResetScale = &bodyMesh.GetTransform();

    AddRewards(root, data);

    // The concrete type of the component decides which extras are added, and at most one branch
    // runs.
    if (auto* flame = dynamic_cast<game::EnemyFlameBase*>(&enemy)) {
        flame->m_Model = &model.GetTransform();
        flame->m_SmokeParticle = &AddHitSmoke(root, tuning.scale);
        flame->m_Trail = Res().Load<game::EnemyFireTrail>(TemplatePaths::TrailOf(name));
    } else if (auto* carrier = dynamic_cast<game::EnemyBombElemental*>(&enemy)) {
        AddBomb(root, *carrier, tuning, data);
    } else if (auto* shooter = dynamic_cast<game::EnemyShooter*>(&enemy)) {
        GameObject& muzzle = root.GetScene().CreateObject("ShotPoint", &root.GetTransform());
        // The shot starts at the common body height and flies level, so it meets the firefighter's
        // body whatever the shooter's size.
        muzzle.GetTransform().SetLocalPosition(vec3(0.0f, c_BodyCentreHeight, 0.0f));
        shooter->m_FireRate = tuning.fireRate;
        shooter->m_ProjectileSpawnPoint = &muzzle.GetTransform();
        shooter->m_Projectile = Res().Load<game::EnemyProjectile>(TemplatePaths::ProjectileOf(name));
    }
}

// Reads the owner's trail without a check; RegisterEnemyTemplates registers this builder only for
// entries that have one.
void BuildTrail(GameObject& root, const EnemyTuning& owner, const ContentData& data) {
    const TrailTuning& trail = *owner.trail;
    root.SetLayer(PhysicsLayers::c_FirePatch);
    auto& patch = root.AddComponent<game::EnemyFireTrail>();
    // a patch lies still: no body, a trigger only the firefighter meets
    auto& trigger = root.AddComponent<engine::SphereCollider>(trail.radius, vec3(0.0f, 0.2f, 0.0f));
    trigger.SetTrigger(true);
    root.AddComponent<game::WeaponTargetPriority>().m_Priority = trail.targetPriority;
    AddDamage(root, data, trail.damage, trail.damageInterval);
    AddRewards(root, data);

    // The scale is the patch's diameter, so a radius of 0.4 gives a mesh scale of 0.8 and the
    // flames seen match the area that burns.
    engine::Renderer& renderer = AddMesh(root, "Model", MeshNames::c_FireTrail,
                                         MakeMaterial("Fire", owner.color, {"_damageOpacity"}), vec3(0.0f),
                                         vec3(trail.radius * 2.0f));

    GameObject& flamesObject = root.GetScene().CreateObject("Flames", &root.GetTransform());
    auto& flames = flamesObject.AddComponent<ParticleSystem>();
    flames.SetLooping(true);
    flames.SetDuration(1.0f);
    // Six particles a second that live at most 0.8 seconds leave about five alive at once, well
    // under the limit of 16 set below.
    flames.SetEmissionRate(6.0f);
    flames.SetStartLifetime({0.5f, 0.8f});
    flames.SetStartSpeed({0.3f, 0.7f});
    flames.SetStartSize({0.5f * trail.radius, 1.0f * trail.radius});
    flames.SetStartColor(vec4(1.0f, 0.5f, 0.1f, 0.9f));
    flames.SetGravityModifier(-0.1f);
    flames.SetShape(ParticleSystem::Shape::Sphere, 0.6f * trail.radius);
    flames.SetSpace(ParticleSystem::SimulationSpace::World);
    flames.SetBlend(ParticleSystem::BlendMode::Additive);
    flames.SetMaxParticles(16);

    // A patch is an enemy too, with life and rewards of its own. It never counts as a boss, and
    // its own transform serves as the center because it lies on the floor.
    SetBaseFields(patch, data, trail.life, false, trail.experience, trail.coins, &renderer, &root.GetTransform());
    patch.m_DelayToDecay = trail.delayToDecay;
    patch.m_DecayFactor = trail.decayFactor;
    // Takes the diameter as size, so a patch of radius 0.4 smokes with puffs of 0.24 to 0.48.
    patch.m_SmokeParticle = &AddHitSmoke(root, trail.radius * 2.0f);
    patch.m_Fire = {&flames};
    patch.m_FloorBurnedEffect = Res().Load<game::EffectFloorBurned>(TemplatePaths::c_FloorBurned);
    patch.m_DeathSmokeParticle = Res().Load<game::ParticlePoolObject>(TemplatePaths::c_Smoke);
    patch.m_ChanceToSpawnOtherEnemy = trail.chanceToStartMonster;
    // Often the very monster whose patch this is, possibly still under construction. The load
    // finds its EnemyBase because BuildEnemy adds that component before anything that leads here.
    patch.m_EnemyTemplate = Res().Load<game::EnemyBase>(NameOf(trail.startMonster));
}

// The bomb on the carrier's own object, its countdown over the carrier's head.
void AddBomb(GameObject& root, game::EnemyBombElemental& carrier, const EnemyTuning& tuning, const ContentData& data) {
    // Only bomb carriers come here, and the reader demands a bomb for that family, so the optional
    // is read without a check.
    const BombTuning& tuned = *tuning.bomb;
    auto& bomb = root.AddComponent<game::EnemyBomb>();
    bomb.m_Countdown = tuned.countdown;
    bomb.m_GamePaused = data.game.gamePaused;
    bomb.m_ExplosionToSpawn = Res().Load<game::EnemyProjectile>(TemplatePaths::ExplosionOf(NameOf(tuning.name)));
    bomb.m_ExplosionParticle = Res().Load<game::ParticlePoolObject>(TemplatePaths::c_BombBlast);
    GameObject& label = root.GetScene().CreateObject("Countdown", &root.GetTransform());
    label.SetLayer(PhysicsLayers::c_Effect);
    // The label rises with the model: 2.2 above the floor at scale 1, 3.2 at scale 2.
    label.GetTransform().SetLocalPosition(vec3(0.0f, 1.2f + tuning.scale, 0.0f));
    auto& text = label.AddComponent<engine::TextLabel3D>();
    text.SetFontSize(0.9f);
    text.SetColor(vec4(1.0f, 0.95f, 0.3f, 1.0f));
    bomb.m_CountdownText = &text;
    carrier.m_DistanceToActivate = tuned.activationDistance;
    // Carrier and bomb sit on the same object, so the pointer lives as long as the carrier does.
    carrier.m_EnemyBomb = &bomb;
}

// A blast that stands where the bomb went off and hurts the firefighter once on contact.
void BuildExplosion(GameObject& root, const BombTuning& bomb, const ContentData& data) {
    // The blast is a projectile with speed 0, which gives it the trigger, the single hit and the
    // limited lifetime without code of its own.
    ProjectileTuning blast;
    blast.speed = 0.0f;
    blast.lifetime = bomb.explosionLifetime;
    blast.damage = bomb.explosionDamage;
    blast.radius = bomb.explosionRadius;
    BuildProjectile(root, blast, vec4(1.0f, 0.6f, 0.15f, 0.35f), data);
    // the fireball swells from a third of its size to its full reach while it can hurt
    if (auto* model = root.GetComponentInChildren<engine::Renderer>()) {
        engine::Transform& ball = model->GetTransform();
        const vec3 full = ball.LocalScale();
        ball.SetLocalScale(full * 0.33f);
        auto& swell = model->GetGameObject().AddComponent<game::ScaleOverTime>();
        // The same time as the blast's lifetime, so it reaches full size just as it ends.
        swell.m_Duration = bomb.explosionLifetime;
        swell.m_TargetScale = full;
    }
}

// Builds both flying shots and standing blasts; only the speed, size, lifetime and color differ.
void BuildProjectile(GameObject& root, const ProjectileTuning& projectile, vec4 color, const ContentData& data) {
    root.SetLayer(PhysicsLayers::c_Projectile);
    auto& shot = root.AddComponent<game::EnemyProjectile>();
    shot.m_TravelSpeed = projectile.speed;
    shot.m_MaxActiveTime = projectile.lifetime;
    shot.m_GamePaused = data.game.gamePaused;
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);  // flies level
    // A trigger reports the contact without pushing the firefighter or the monsters it passes
    // through.
    root.AddComponent<engine::SphereCollider>(projectile.radius).SetTrigger(true);
    // one hit, at once: the shot goes back to the pool when it has hurt
    AddDamage(root, data, projectile.damage, 0.0f);
    AddMesh(root, "Model", MeshNames::c_EnemyProjectile, MakeMaterial("Projectile", color), vec3(0.0f),
            vec3(projectile.radius * 2.0f));
}

}  // namespace

// The builders run after this function has returned, so each holds its own shared_ptr to the data.
// That keeps the entry pointers valid, since they point at elements inside the data's map.
void RegisterEnemyTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data) {
    for (const auto& [name, tuning] : data->enemies.enemies) {
        const std::string path = NameOf(name);
        // A plain pointer, because a lambda cannot capture a structured binding in every C++
        // version that has them.
        const EnemyTuning* entry = &tuning;
        resources.RegisterTemplate(path, [data, entry](GameObject& root) { BuildEnemy(root, *entry, *data); });
        // The patch, blast and shot builders read their optional without checking it, so each is
        // registered only when that part is present.
        if (tuning.trail)
            resources.RegisterTemplate(TemplatePaths::TrailOf(path),
                                       [data, entry](GameObject& root) { BuildTrail(root, *entry, *data); });
        if (tuning.bomb)
            resources.RegisterTemplate(TemplatePaths::ExplosionOf(path), [data, entry](GameObject& root) {
                BuildExplosion(root, *entry->bomb, *data);
            });
        if (tuning.projectile)
            resources.RegisterTemplate(TemplatePaths::ProjectileOf(path), [data, entry](GameObject& root) {
                BuildProjectile(root, *entry->projectile, entry->color, *data);
            });
    }
}

}  // namespace content
