#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/audio/GameSound.h"

namespace engine {
class Container;
}

namespace game {

class EnemyBase;
class GameController;
class PlayerExperience;
class PlayerLife;
class SpawnController;
class UpgradeController;
class UpgradeDataBase;

// Plays the run's sound effects on what happens in it: a monster or a fire patch put out, a coin
// gained, a level-up, a card picked, the firefighter hurt, the end of the run. Parts without an
// event of their own (a hit, a shield bursting, a rescue, a purchase in the shop) call Play. The player's volume and mute reach
// the mixer from here. Sound never feeds back into the game: with no audio device (headless runs,
// tests) every play is dropped and the run is the same run.
class GameSounds : public engine::Behaviour {
public:
    // Set in the editor, or taken from the scene bindings when left empty.
    engine::Ref<GameController> m_GameController;
    engine::Ref<SpawnController> m_SpawnController;
    engine::Ref<PlayerLife> m_PlayerLife;
    engine::Ref<UpgradeController> m_UpgradeController;
    engine::Ref<PlayerExperience> m_PlayerExperience;

    static void Play(GameSound sound, float gain = 1.0f);

    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    void EnemyLeft(EnemyBase* enemy);
    void RunEnded(bool success);
    void CoinsChanged();
    void ApplyVolume();

    float coinsHeard_ = 0.0f;  // the wallet's coins at the last change

    engine::Subscription enemyLeft_;
    engine::Subscription coins_;
    engine::Subscription levelUp_;
    engine::Subscription picked_;
    engine::Subscription hurt_;
    engine::Subscription ended_;
    engine::Subscription settings_;
};

}  // namespace game
