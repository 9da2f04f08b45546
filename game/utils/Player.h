#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the firefighter's root object, so that others can ask the scene for "the player" and
// reach its transform, rigid body and other components.
class Player : public engine::Component {};

}  // namespace game
