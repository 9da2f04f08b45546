#pragma once

#include "content/ContentData.h"
#include "content/scene/CameraRigBuilder.h"

namespace engine {
class Scene;
}

namespace game {
class GameController;
class GameInstaller;
class SpawnController;
class SpawnInstaller;
}  // namespace game

namespace content {

// What runs the run: the installers of the scene's single instances (with the template
// factories), the run controller and the spawner.
struct RunParts {
    game::SpawnInstaller* spawnInstaller = nullptr;
    game::GameInstaller* gameInstaller = nullptr;
    game::GameController* controller = nullptr;
    game::SpawnController* spawner = nullptr;
};

RunParts BuildRun(engine::Scene& scene, const ContentData& data);

}  // namespace content
