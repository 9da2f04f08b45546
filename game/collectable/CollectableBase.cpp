#include "game/collectable/CollectableBase.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/utils/Player.h"

namespace game {

CollectableBase::~CollectableBase() = default;

void CollectableBase::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

void CollectableBase::OnTriggerEnter(engine::Collider& other) {
    Player* player = m_Player.Get();
    // the player's own object only: not its children, not enemies or shots
    if (player && &other.GetGameObject() == &player->GetGameObject()) Collect();
}

}  // namespace game
