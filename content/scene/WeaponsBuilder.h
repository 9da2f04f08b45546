#pragma once

#include "content/ContentData.h"
#include "content/scene/PlayerBuilder.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class WeaponWaterHose;
}

namespace content {

// The firefighter's water weapons and the grant of the starting one when a run starts.
struct WeaponParts {
    game::WeaponWaterHose* hose = nullptr;
};

// The hose: a nozzle on the firefighter that aims at what comes near, hidden until the run grants
// it, its jets made from the jet template as it levels up.
WeaponParts BuildWeapons(engine::Scene& scene, const ContentData& data, const PlayerParts& player);

}  // namespace content
