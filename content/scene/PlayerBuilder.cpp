/*
 * Builds the firefighter as a root object with a figure, a hat and a shoulder anchor below it, and
 * puts the input, movement, life, animation and regeneration components on the root. The root
 * turns with the running direction, while the model under it can turn separately toward an aim
 * point. That aim point cannot be made here because the weapons come later, so AimTheFigure
 * finishes the job once they hang on the player. Upgrades arrive as pairs, one for the run and one
 * permanent, and both halves go to the component that uses them.
 */
#include "content/scene/PlayerBuilder.h"

#include "content/InputSwitcher.h"
#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/Renderer.h"
#include "game/character/CharacterAnimationBehaviour.h"
#include "game/characterio/CharacterIOInput.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/characterio/KeyboardInput.h"
#include "game/player/PlayerLife.h"
#include "game/player/PlayerLifeRegeneration.h"
#include "game/utils/Player.h"
#include "game/weapons/WeaponAutoAim.h"

namespace content {

using engine::GameObject;
using engine::Scene;
using engine::vec3;
using engine::vec4;

PlayerParts BuildPlayer(Scene& scene, const ContentData& data) {
    PlayerParts parts;
    const PlayerTuning& tuning = data.player;
    const game::GameData& assets = data.game;
    GameObject& root = scene.CreateObject("Player");
    root.SetLayer(PhysicsLayers::c_Player);
    parts.player = &root.AddComponent<game::Player>();
    // the firefighter runs over a flat floor: no crowd lifts it off, and so over a wall
    root.AddComponent<engine::Rigidbody>().SetFrozenAxes(false, true, false);
    // The centre is raised by the radius so that the sphere stands on the floor: a radius of 0.4
    // spans the heights 0 to 0.8 above the root.
    root.AddComponent<engine::SphereCollider>(tuning.colliderRadius, vec3(0.0f, tuning.colliderRadius, 0.0f));

    // before both inputs, so that its choice holds for the frame it is made in
    auto& switcher = root.AddComponent<InputSwitcher>();
    auto& touch = root.AddComponent<game::CharacterIOInput>();
    touch.m_TapThreshold = tuning.tapThreshold;
    auto& keyboard = root.AddComponent<game::KeyboardInput>();
    switcher.m_TouchInput = &touch;
    switcher.m_KeyboardInput = &keyboard;

    GameObject& model = scene.CreateObject("Model", &root.GetTransform());
    model.AddComponent<engine::MeshHolder>(MeshNames::c_Firefighter);
    auto& animator = model.AddComponent<engine::Animator>(MeshNames::c_FigureRig);
    // Body and hat both name the damage opacity as a material property, because PlayerLife is
    // given both renderers; a part without it could not show that effect.
    auto& bodyRenderer = model.AddComponent<engine::Renderer>(
        MakeMaterial("Character", vec4(0.9f, 0.25f, 0.15f, 1.0f), {game::PlayerLife::c_DamageOpacity}));
    // The hat is a child of the model, not of the root, so it keeps its place on the head when the
    // figure turns to aim.
    GameObject& hat = scene.CreateObject("Hat", &model.GetTransform());
    hat.GetTransform().SetLocalPosition(vec3(0.0f, 1.6f, 0.0f));
    hat.AddComponent<engine::MeshHolder>(MeshNames::c_FirefighterHat);
    auto& hatRenderer = hat.AddComponent<engine::Renderer>(
        MakeMaterial("Character", vec4(1.0f, 0.8f, 0.1f, 1.0f), {game::PlayerLife::c_DamageOpacity}));
    parts.hat = &hat;

    // This anchor hangs under the root, so the shoulder view turns with the running body and not
    // with the aiming figure.
    GameObject& shoulder = scene.CreateObject("OverTheShoulder", &root.GetTransform());
    shoulder.GetTransform().SetLocalPosition(tuning.camera.overTheShoulder);
    shoulder.GetTransform().SetLocalRotation(engine::math::Euler(tuning.camera.overTheShoulderPitch, 0.0f, 0.0f));
    parts.overTheShoulder = &shoulder;

    auto& movement = root.AddComponent<game::CharacterIOMovement>();
    movement.m_Speed = tuning.speed;
    movement.m_RotationSpeed = tuning.rotationSpeed;
    // the body turns where it runs; the figure on it turns toward the aim point
    movement.m_Model = &root.GetTransform();
    movement.m_TimeToStop = tuning.timeToStop;
    movement.m_GamePaused = assets.gamePaused;
    movement.m_MovementUpgrade = assets.movement.run;
    movement.m_MovementUpgradePermanent = assets.movement.permanent;

    auto& life = root.AddComponent<game::PlayerLife>();
    life.m_MaxLife = tuning.maxLife;
    life.m_PlayerRenderer = &bodyRenderer;
    life.m_HatRenderer = &hatRenderer;
    life.m_HealthUpgrade = assets.health.run;
    life.m_HealthUpgradePermanent = assets.health.permanent;
    parts.life = &life;

    auto& animation = root.AddComponent<game::CharacterAnimationBehaviour>();
    animation.m_Animator = &animator;
    animation.m_ForwardReference = &root.GetTransform();
    animation.m_Model = &model.GetTransform();
    parts.animation = &animation;

    auto& regeneration = root.AddComponent<game::PlayerLifeRegeneration>();
    regeneration.m_RegenerationUpgrade = assets.regeneration.run;
    regeneration.m_RegenerationUpgradePermanent = assets.regeneration.permanent;
    regeneration.m_GamePaused = assets.gamePaused;
    return parts;
}

// Call it after the weapons are built, since it looks for the aiming component among the player's
// children. Without one it logs a line and leaves the aim target unset. Parts without an animation
// are skipped.
void AimTheFigure(const PlayerParts& parts) {
    if (!parts.animation) return;
    game::WeaponAutoAim* aim = parts.player->GetGameObject().GetComponentInChildren<game::WeaponAutoAim>(true);
    if (!aim) {
        engine::Log::Info("[PlayerBuilder] The firefighter carries no aiming weapon; the figure faces where it runs");
        return;
    }
    // As a child of the aiming object the point turns with it and needs no update of its own: when
    // the hose faces along +x, the point lies three units along +x from the nozzle.
    GameObject& point = parts.player->GetGameObject().GetScene().CreateObject("AimPoint", &aim->GetTransform());
    point.GetTransform().SetLocalPosition(vec3(0.0f, 0.0f, 3.0f));
    parts.animation->m_AimTarget = &point;
}

}  // namespace content
