/*
 * Hands components of the scene to a container under their types. One overload takes the
 * container, the other passes it the scene's own. Each field goes through one helper that binds it
 * or logs an error, so an empty field does not stop the bindings after it. PlayerLife has no field
 * and is looked up through the player instead.
 */
#include "game/utils/GameInstaller.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeController.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/Player.h"

namespace game {

namespace {
// T is both the field's declared type and the type it is bound under, so changing a field's type
// changes what the container can be asked for.
template <class T>
void BindField(engine::Container& container, const engine::Ref<T>& field, const engine::GameObject& owner,
               const char* fieldName) {
    if (T* instance = field.Get()) {
        container.Bind<T>(instance);
        return;
    }
    engine::Log::Error("[GameInstaller] {}: {} is not set; nothing is bound to it", owner.Name(), fieldName);
}
}  // namespace

void GameInstaller::InstallBindings(engine::Container& container) {
    const engine::GameObject& owner = GetGameObject();
    BindField(container, m_GameController, owner, "m_GameController");
    BindField(container, m_SpawnController, owner, "m_SpawnController");
    BindField(container, m_UpgradeController, owner, "m_UpgradeController");
    BindField(container, m_Player, owner, "m_Player");
    BindField(container, m_MainCameraFeedbacks, owner, "m_MainCameraFeedbacks");

    // An empty player field was already reported above, so only a player without a PlayerLife is
    // logged here.
    if (Player* player = m_Player.Get()) {
        if (PlayerLife* life = player->GetGameObject().GetComponent<PlayerLife>())
            container.Bind<PlayerLife>(life);
        else
            engine::Log::Error("[GameInstaller] {}: the player object {} carries no PlayerLife; nothing is bound to it",
                               owner.Name(), player->GetGameObject().Name());
    }

    BindField(container, m_CameraModeChanger, owner, "m_CameraModeChanger");
    BindField(container, m_CameraZoom, owner, "m_CameraZoom");
}

void GameInstaller::InstallBindings() { InstallBindings(GetScene().GetContainer()); }

}  // namespace game
