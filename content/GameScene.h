#pragma once

#include "content/ContentData.h"

namespace engine {
class Scene;
}

namespace content {

// Builds the game scene: installers, run controller, spawner, firefighter, camera rig, HUD, main
// menu, shop and end panels, with the scene's single instances bound before the build ends.
void BuildGameScene(engine::Scene& scene, const ContentData& data);

}  // namespace content
