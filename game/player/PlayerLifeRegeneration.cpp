#include "game/player/PlayerLifeRegeneration.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "game/core/GamePause.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace game {

PlayerLife* PlayerLifeRegeneration::GetPlayerLife() const { return playerLife_.Get(); }

void PlayerLifeRegeneration::Awake() { GamePause::FeedClock(*this, m_GamePaused, "PlayerLifeRegeneration"); }

void PlayerLifeRegeneration::Start() {
    playerLife_ = GetComponent<PlayerLife>();
    engine::MissingReference::Check(*this, playerLife_, "PlayerLifeRegeneration", "PlayerLife", "nothing regenerates");
    if (m_RegenerationUpgrade)
        upgraded_ = m_RegenerationUpgrade->OnUpgraded.Connect(this, &PlayerLifeRegeneration::OnRegenerationUpgraded);
    ReadBonus();
    StartRegenerationIfNeeded();
}

void PlayerLifeRegeneration::OnEnable() {
    // Deactivation stopped the task; a reactivated player regenerates again.
    if (HasStarted()) StartRegenerationIfNeeded();
}

void PlayerLifeRegeneration::OnRegenerationUpgraded() {
    ReadBonus();
    StartRegenerationIfNeeded();
}

void PlayerLifeRegeneration::ReadBonus() {
    const float run = m_RegenerationUpgrade ? m_RegenerationUpgrade->CurrentBonus().Value() : 0.0f;
    const float bought = m_RegenerationUpgradePermanent ? m_RegenerationUpgradePermanent->CurrentBonus().Value() : 0.0f;
    regenerationBonus_ = run + bought;
}

void PlayerLifeRegeneration::StartRegenerationIfNeeded() {
    if (regenerationBonus_ <= 0.0f || RegenerationTask.IsRunning() || !playerLife_) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    RegenerationTask = StartTask(Regenerate());
}

engine::Task PlayerLifeRegeneration::Regenerate() {
    while (regenerationBonus_ > 0.0f) {
        // the tick is on engine time: a tick that falls in a pause is skipped, not delayed
        co_await engine::Seconds(c_RegenerationDelay);
        if (engine::Time::GamePaused()) continue;
        PlayerLife* life = playerLife_.Get();
        if (!life) co_return;
        // Regeneration heals up to the maximum and never past it; life above the maximum from
        // elsewhere is left alone.
        const float current = life->Life();
        if (current >= life->MaxLife()) continue;
        life->SetLife(std::min(current + regenerationBonus_, life->MaxLife()));
    }
}

}  // namespace game
