/*
 * Start turns each event source it can find into a subscription held as a member, after Inject has
 * filled the references left empty. The handlers then choose a GameSound and pass it to the static
 * Play, which hands it to the mixer. A source that is absent only leaves its own sounds silent.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Container.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/player/PlayerExperience.h"
#include "game/player/PlayerLife.h"
#include "game/settings/GameSettings.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

// The enum's value is the mixer's index: Coin, for example, goes out as 3.
void GameSounds::Play(GameSound sound, float gain) { engine::Audio::Play(static_cast<int>(sound), gain); }

void GameSounds::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
    if (!m_PlayerLife) m_PlayerLife = container.TryResolve<PlayerLife>();
    if (!m_UpgradeController) m_UpgradeController = container.TryResolve<UpgradeController>();
}

void GameSounds::Start() {
    settings_ = GameSettings::Current().OnChanged.Connect(this, &GameSounds::ApplyVolume);
    // Applied once by hand, so the stored volume counts before any setting changes.
    ApplyVolume();
    if (SpawnController* spawner = m_SpawnController.Get())
        enemyLeft_ = spawner->OnAnyEnemyDied.Connect(this, &GameSounds::EnemyLeft);
    if (GameController* controller = m_GameController.Get())
        ended_ = controller->OnGameEnded.Connect(this, &GameSounds::RunEnded);
    if (PlayerLife* life = m_PlayerLife.Get()) hurt_ = life->OnTakeDamage.Connect([] { Play(GameSound::Hurt); });
    if (!m_PlayerExperience) {
        const auto found = GetScene().FindComponents<PlayerExperience>(true);
        if (!found.empty()) m_PlayerExperience = found.front();
    }
    if (PlayerExperience* experience = m_PlayerExperience.Get())
        levelUp_ = experience->OnLevelUp.Connect([] { Play(GameSound::LevelUp); });
    if (UpgradeController* upgrades = m_UpgradeController.Get())
        if (UpgradeUI* choice = upgrades->m_UpgradeUI.Get())
            picked_ = choice->OnUpgradedSelected.Connect([](UpgradeDataBase*) { Play(GameSound::CardPicked); });
    // The baseline is read before subscribing, so coins already owned do not ring at the first
    // update.
    coinsHeard_ = Wallet<Currency>::GetCurrency(Currency::COIN);
    coins_ = Wallet<Currency>::OnCurrencyUpdated.Connect(this, &GameSounds::CoinsChanged);
}

void GameSounds::CoinsChanged() {
    const float coins = Wallet<Currency>::GetCurrency(Currency::COIN);
    // only coins gained ring: coins spent in the shop are heard as the purchase
    if (coins > coinsHeard_) Play(GameSound::Coin, 0.7f);
    // Kept on a fall too: after 50 coins drop to 20, a gain to 25 still rings.
    coinsHeard_ = coins;
}

void GameSounds::EnemyLeft(EnemyBase* enemy) {
    // An enemy that leaves without being killed makes no sound.
    if (!enemy || !enemy->WasKilled()) return;
    // Fire patches arrive through the same event as monsters, so the type picks the sound.
    Play(dynamic_cast<EnemyFireTrail*>(enemy) ? GameSound::FireDoused : GameSound::MonsterDoused);
}

void GameSounds::RunEnded(bool success) { Play(success ? GameSound::Victory : GameSound::Defeat); }

void GameSounds::ApplyVolume() { engine::Audio::SetMasterGain(GameSettings::Current().SoundGain()); }

}  // namespace game
