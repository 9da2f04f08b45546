#pragma once

#include "content/ContentData.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class CharacterAnimationBehaviour;
class Player;
class PlayerLife;
}  // namespace game

namespace content {

// The firefighter: body, inputs, movement, life and regeneration, the figure and its hat, and the
// anchor of the view over the shoulder.
struct PlayerParts {
    game::Player* player = nullptr;
    game::PlayerLife* life = nullptr;
    engine::GameObject* hat = nullptr;
    engine::GameObject* overTheShoulder = nullptr;
    game::CharacterAnimationBehaviour* animation = nullptr;
};

PlayerParts BuildPlayer(engine::Scene& scene, const ContentData& data);
// Once the weapons are on the firefighter: the figure faces a point ahead of the aiming hose (the
// hose turns toward its target, or along the running direction when it has none).
void AimTheFigure(const PlayerParts& parts);

}  // namespace content
