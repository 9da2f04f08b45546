#pragma once

#include "content/ContentData.h"
#include "content/scene/PlayerBuilder.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class CameraFeedbacks;
class CameraFollow;
class CameraModeChanger;
class CameraZoom;
}  // namespace game

namespace content {

// The camera rig that follows the firefighter: its lens with the shakes, the zoom at the end of a
// run, the switch to the view over the shoulder, and where the play view sits.
struct CameraParts {
    game::CameraFollow* follow = nullptr;
    game::CameraZoom* zoom = nullptr;
    game::CameraFeedbacks* feedbacks = nullptr;
    game::CameraModeChanger* modeChanger = nullptr;
    engine::GameObject* playViewpoint = nullptr;
};

CameraParts BuildCameraRig(engine::Scene& scene, const ContentData& data, const PlayerParts& player);

}  // namespace content
