#pragma once

#include "game/utils/PoolableComponent.h"

namespace game {

class Player;

// A pooled pick-up: collected when the player's own object enters its trigger; contacts of
// anything else (enemies, shots, the player's child objects) are ignored.
class CollectableBase : public PoolableComponent {
public:
    ~CollectableBase() override = 0;

    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;

    virtual void Collect() = 0;

    // GetFromPool(warm), inherited: the dropper's creator makes new instances through the
    // injecting factory, so m_Player is filled.

protected:
    CollectableBase() = default;

    void OnTriggerEnter(engine::Collider& other) override;

private:
};

}  // namespace game
