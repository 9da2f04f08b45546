#pragma once

#include "content/ContentData.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace game {
class EnemyBase;
}

namespace content {

// Every body (the firefighter's and the monsters') has its centre this high, so that pushes
// between them stay level whatever their sizes.
constexpr float c_BodyCentreHeight = 0.5f;

// Puffs of smoke an enemy emits when hit; it does not play by itself.
engine::ParticleSystem& AddHitSmoke(engine::GameObject& parent, float size);
// What every enemy's EnemyBase shares.
void SetBaseFields(game::EnemyBase& enemy, const ContentData& data, float life, bool boss, float experience, int coins,
                   engine::Renderer* model, engine::Transform* center);
// The experience and coins every enemy that can be put out pays.
void AddRewards(engine::GameObject& root, const ContentData& data);

}  // namespace content
