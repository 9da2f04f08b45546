#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Container;
}

namespace game {

class CameraFeedbacks;
class CameraModeChanger;
class CameraZoom;
class GameController;
class Player;
class SpawnController;
class UpgradeController;

// Tells the scene's container which single instances to hand out: components already placed in
// the scene, plus the PlayerLife found on the player's object. Run it while the scene is being
// built, before the build ends.
class GameInstaller : public engine::Component {
public:
    engine::Ref<GameController> m_GameController;
    engine::Ref<SpawnController> m_SpawnController;
    engine::Ref<UpgradeController> m_UpgradeController;
    engine::Ref<Player> m_Player;
    engine::Ref<CameraFeedbacks> m_MainCameraFeedbacks;
    engine::Ref<CameraModeChanger> m_CameraModeChanger;
    engine::Ref<CameraZoom> m_CameraZoom;

    // A field left empty is reported (naming the object and the field) and not bound.
    void InstallBindings(engine::Container& container);
    void InstallBindings();
};

}  // namespace game
