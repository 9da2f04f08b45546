#pragma once

#include "content/ContentData.h"

namespace engine {
class GameObject;
}

namespace content {

// A burning house under the scenery's root: its walls (the firefighter walks around them), its
// fires on the ground along the walls and its civilians at the door.
engine::GameObject& BuildBuilding(engine::GameObject& sceneryRoot, const BuildingTuning& tuning, const ContentData& data);

}  // namespace content
