/*
 * Builds the game objects for the effects and the coin, and registers each builder under its
 * template path. A builder gets an empty root, sets its layer, then adds components and fills in
 * their settings. The particle effects share AddBurst and add a ParticlePoolObject after it. The
 * scorch mark and the coin take numbers from ContentData, so their registrations carry it along;
 * the other builders hold all their numbers themselves.
 */
#include <utility>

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
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/collectable/CollectableCoin.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/utils/FloatingText.h"
#include "game/utils/ParticlePoolObject.h"

namespace content {

using engine::AnimationCurve;
using engine::GameObject;
using engine::Keyframe;
using engine::ParticleSystem;

namespace {

// Runs from 1 at a particle's birth to 0 at the end of its life, so it has faded out by the time
// it is removed and doesn't pop out of view.
AnimationCurve FadeOut() { return AnimationCurve({Keyframe{0.0f, 1.0f, 0.0f, 0.0f}, Keyframe{1.0f, 0.0f, -1.0f, 0.0f}}); }

// A burst of particles that goes back to the pool once they are gone.
ParticleSystem& AddBurst(GameObject& root, int count, ParticleSystem::MinMax lifetime, ParticleSystem::MinMax speed,
                         ParticleSystem::MinMax size, engine::vec4 color, float gravity,
                         ParticleSystem::BlendMode blend) {
    auto& particles = root.AddComponent<ParticleSystem>();
    // A looping system would burst again and again, and its particles would never all be gone,
    // which is what the return to the pool waits for.
    particles.SetLooping(false);
    particles.SetPlayOnAwake(true);
    particles.SetDuration(0.2f);
    // No steady emission: the whole effect is the single burst of `count` particles at time 0 set
    // on the next line.
    particles.SetEmissionRate(0.0f);
    particles.SetBursts({ParticleSystem::Burst{0.0f, count}});
    particles.SetStartLifetime(lifetime);
    particles.SetStartSpeed(speed);
    particles.SetStartSize(size);
    particles.SetStartColor(color);
    particles.SetGravityModifier(gravity);
    particles.SetShape(ParticleSystem::Shape::Sphere, 0.3f);
    // Particles stay where they were thrown even if the root moves. A caller that wants them to
    // move along changes this through the returned reference, as BuildCoinCollect does.
    particles.SetSpace(ParticleSystem::SimulationSpace::World);
    particles.SetBlend(blend);
    particles.SetAlphaOverLifetime(FadeOut());
    return particles;
}

void BuildFloatingText(GameObject& root) {
    root.SetLayer(PhysicsLayers::c_Effect);
    auto& label = root.AddComponent<engine::TextLabel3D>();
    label.SetFontSize(0.6f);
    auto& text = root.AddComponent<game::FloatingText>();
    // The text drives the label through this pointer, so the label is added first and both sit on
    // the same root.
    text.m_Label = &label;
    // rises quickly and settles; stays readable most of its life, then fades
    text.m_PositionCurve = AnimationCurve({Keyframe{0.0f, 0.0f, 0.0f, 2.5f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
    // Full alpha for the first 60 % of the life, then down to 0 over the rest.
    text.m_AlphaOvertime = AnimationCurve({Keyframe{0.0f, 1.0f}, Keyframe{0.6f, 1.0f}, Keyframe{1.0f, 0.0f}});
    // Grows from nothing to full size by 40 % of the life, then shrinks back to nothing, so the
    // shrinking is under way before the fade begins at 60 %.
    text.m_ScaleOvertime = AnimationCurve({Keyframe{0.0f, 0.0f, 0.0f, 4.0f}, Keyframe{0.4f, 1.0f}, Keyframe{1.0f, 0.0f}});
    text.m_StartColor = engine::vec4(1.0f);
    text.m_FinalColor = engine::vec4(0.25f, 0.55f, 1.0f, 1.0f);
}

void BuildSmoke(GameObject& root) {
    root.SetLayer(PhysicsLayers::c_Effect);
    root.AddComponent<engine::MeshHolder>(MeshNames::c_Smoke);
    // The slightly negative gravity lets the puffs drift upwards. Alpha blending lets the grey
    // cover what is behind it; additive blending could only brighten it.
    AddBurst(root, 6, {0.8f, 1.3f}, {0.4f, 0.9f}, {0.5f, 0.9f}, engine::vec4(0.45f, 0.45f, 0.45f, 0.6f), -0.05f,
             ParticleSystem::BlendMode::Alpha);
    root.AddComponent<game::ParticlePoolObject>();
}

void BuildEnemyDeath(GameObject& root) {
    root.SetLayer(PhysicsLayers::c_Effect);
    // Additive blending makes overlapping sparks glow brighter, and the positive gravity pulls
    // them down as they fly out.
    AddBurst(root, 12, {0.4f, 0.7f}, {2.0f, 4.0f}, {0.15f, 0.3f}, engine::vec4(1.0f, 0.55f, 0.1f, 1.0f), 0.5f,
             ParticleSystem::BlendMode::Additive);
    root.AddComponent<game::ParticlePoolObject>();
}

void BuildBombBlast(GameObject& root) {
    root.SetLayer(PhysicsLayers::c_Effect);
    // The same kind of burst as the enemy's death, but with more, larger and faster particles and
    // a weaker pull downwards.
    AddBurst(root, 28, {0.35f, 0.7f}, {3.0f, 6.0f}, {0.35f, 0.8f}, engine::vec4(1.0f, 0.6f, 0.15f, 1.0f), 0.3f,
             ParticleSystem::BlendMode::Additive);
    root.AddComponent<game::ParticlePoolObject>();
}

void BuildCoinCollect(GameObject& root) {
    root.SetLayer(PhysicsLayers::c_Effect);
    // No gravity here, so the sparkles spread evenly around the point they start from.
    auto& sparkle = AddBurst(root, 8, {0.3f, 0.5f}, {1.0f, 2.0f}, {0.1f, 0.2f}, engine::vec4(1.0f, 0.85f, 0.2f, 1.0f),
                             0.0f, ParticleSystem::BlendMode::Additive);
    // it follows the firefighter it is attached to
    sparkle.SetSpace(ParticleSystem::SimulationSpace::Local);
    root.AddComponent<game::ParticlePoolObject>();
}

// How long the mark stays and how it fades come from the scorch numbers of the enemies' data, so
// they are tuned there; only the size and colour are fixed here.
void BuildFloorBurned(GameObject& root, const ContentData& data) {
    root.SetLayer(PhysicsLayers::c_Effect);
    root.GetTransform().SetLocalScale(engine::vec3(1.2f, 1.2f, 1.0f));  // a disc, laid flat by the patch
    root.AddComponent<engine::MeshHolder>(MeshNames::c_FloorBurned);
    root.AddComponent<engine::Renderer>(MakeMaterial("Scorch", engine::vec4(0.08f, 0.06f, 0.05f, 1.0f), {"_alpha"}));
    auto& mark = root.AddComponent<game::EffectFloorBurned>();
    mark.m_DelayToDecay = data.enemies.scorch.delayToDecay;
    mark.m_DecayFactor = data.enemies.scorch.decayFactor;
    mark.m_GamePaused = data.game.gamePaused;
}

void BuildCoin(GameObject& root, const ContentData& data) {
    root.SetLayer(PhysicsLayers::c_Collectable);
    auto& coin = root.AddComponent<game::CollectableCoin>();
    auto& trigger = root.AddComponent<engine::SphereCollider>(data.enemies.coin.pickupRadius);
    // A trigger reports overlaps without pushing anything, so a coin never blocks whoever walks
    // into its pick-up radius.
    trigger.SetTrigger(true);
    coin.m_Collider = &trigger;
    // a short wind-up away from the firefighter, then straight in
    coin.m_Curve = AnimationCurve({Keyframe{0.0f, 0.0f, 0.0f, -1.0f}, Keyframe{0.25f, -0.12f, 0.0f, 0.0f},
                                   Keyframe{1.0f, 1.0f, 2.5f, 0.0f}});
    coin.m_RotationSpeed = data.enemies.coin.rotationSpeed;
    // Loaded while the coin is being built, so the coin-collect template has to be registered by
    // then; RegisterEffectTemplates registers it before the coin's.
    coin.m_CoinCollectParticle = engine::Engine::Get().GetResources().Load<game::ParticlePoolObject>(TemplatePaths::c_CoinCollect);
    // the mesh stands on its rim with its centre 0.6 up; here its centre is the pick-up's point,
    // which hovers where the dropper put it
    constexpr float c_CoinScale = 0.6f;
    // The offset is in the root's units, so the mesh's 0.6 has to be scaled as well: 0.6 * 0.6 =
    // 0.36 down brings the scaled centre exactly to the root. Change the scale through c_CoinScale
    // alone and the two stay in step.
    AddMesh(root, "Model", MeshNames::c_Coin, MakeMaterial("Coin", engine::vec4(1.0f, 0.8f, 0.15f, 1.0f)),
            engine::vec3(0.0f, -0.6f * c_CoinScale, 0.0f), engine::vec3(c_CoinScale));
}

}  // namespace

// `data` must not be null: the two lambdas dereference it when an object is built, not here. They
// capture the shared_ptr by value, so the content data lives for as long as the registered
// builders do, even after the caller lets go of its own pointer.
void RegisterEffectTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data) {
    resources.RegisterTemplate(TemplatePaths::c_FloatingText, BuildFloatingText);
    resources.RegisterTemplate(TemplatePaths::c_Smoke, BuildSmoke);
    resources.RegisterTemplate(TemplatePaths::c_EnemyDeath, BuildEnemyDeath);
    resources.RegisterTemplate(TemplatePaths::c_BombBlast, BuildBombBlast);
    resources.RegisterTemplate(TemplatePaths::c_CoinCollect, BuildCoinCollect);
    resources.RegisterTemplate(TemplatePaths::c_FloorBurned, [data](GameObject& root) { BuildFloorBurned(root, *data); });
    resources.RegisterTemplate(TemplatePaths::c_Coin, [data](GameObject& root) { BuildCoin(root, *data); });
}

}  // namespace content
