#pragma once

#include "content/ContentData.h"
#include "content/scene/CameraRigBuilder.h"
#include "content/ui/HudScreen.h"
#include "content/ui/MenuScreen.h"

namespace engine {
class Scene;
}

namespace game {
class EndScreen;
}

namespace content {

// The way into a run and out of it: the main menu with its shop (the scene opens on it, with the
// camera at the menu viewpoint), the end panels, the review prompt's controller, the testers'
// panel (the development keys and the frame time, shown only to builds the remote debug version
// opens) and the relay of the application's returns to the social SDK.
struct LoopParts {
    MenuParts menu;
    game::EndScreen* end = nullptr;
    engine::GameObject* menuViewpoint = nullptr;
    engine::GameObject* testersPanel = nullptr;
};

LoopParts BuildLoop(engine::Scene& scene, const ContentData& data, const CameraParts& camera, const HudParts& hud);

}  // namespace content
