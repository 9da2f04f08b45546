/*
 * Turns trigger contacts into a Collect call, which the derived pick-up implements, using the
 * player that Inject resolved.
 */
#include "game/collectable/CollectableBase.h"

#include "engine/core/MissingReference.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/utils/Player.h"

namespace game {

// A pure virtual destructor still needs a body, because the derived class's destructor calls it.
CollectableBase::~CollectableBase() = default;

void CollectableBase::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

void CollectableBase::OnTriggerEnter(engine::Collider& other) {
    Player* player = m_Player.Get();
    if (!engine::MissingReference::Check(*this, player, "CollectableBase", "Player", "nobody can collect it")) return;
    // the player's own object only: not its children, not enemies or shots
    if (&other.GetGameObject() == &player->GetGameObject()) Collect();
}

}  // namespace game
