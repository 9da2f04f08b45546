#pragma once

#include "content/ContentData.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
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
};

PlayerParts BuildPlayer(engine::Scene& scene, const ContentData& data);

}  // namespace content
