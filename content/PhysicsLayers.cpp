#include "content/PhysicsLayers.h"

#include <utility>

#include "engine/physics/Physics.h"

namespace content {

void PhysicsLayers::Configure() {
    using engine::Physics;
    Physics::ResetLayerCollisions();
    // the default layer is left as it is: nothing of the game's sits on it
    const int layers[] = {c_Ground, c_Player, c_Enemy, c_Projectile, c_FirePatch, c_Collectable, c_Bounds, c_Effect, c_Weapon};
    for (int a : layers)
        for (int b : layers) Physics::SetLayerCollision(a, b, false);
    const std::pair<int, int> meetings[] = {
        {c_Player, c_Ground},     {c_Player, c_Bounds},      {c_Player, c_Enemy},
        {c_Player, c_Projectile}, {c_Player, c_FirePatch},   {c_Player, c_Collectable},
        {c_Enemy, c_Enemy},       {c_Weapon, c_Enemy},       {c_Weapon, c_FirePatch},
    };
    for (auto [a, b] : meetings) Physics::SetLayerCollision(a, b, true);
}

}  // namespace content
