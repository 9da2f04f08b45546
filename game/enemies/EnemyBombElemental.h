#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class EnemyBomb;
class Player;

// A monster that carries a bomb. Every half second of engine time it looks for the firefighter;
// once the firefighter is within m_DistanceToActivate it lights the fuse and stops looking. When
// the bomb goes off the carrier vanishes into the pool without a death: no OnDead, no rewards
// (OnDisabled still tells whoever lists it). Put out before, it dies as any monster does.
class EnemyBombElemental : public EnemyBase {
public:
    static constexpr float c_CheckInterval = 0.5f;

    // Editor-set.
    float m_DistanceToActivate = 3.0f;
    // Its bomb; taken from its own object when left unset.
    EnemyBomb* m_EnemyBomb = nullptr;

    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;
    void Dispose() override;

    bool IsChecking() const { return m_CheckingRoutine.IsRunning(); }
    EnemyBomb* Bomb() const { return m_EnemyBomb; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Task CheckForPlayer();
    void HandleBombExploded();

    engine::TaskHandle m_CheckingRoutine;
    engine::Subscription m_Exploded;
    // Made once and reused by every check.
    engine::Seconds m_CheckWait{c_CheckInterval};
};

}  // namespace game
