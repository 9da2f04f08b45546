#include "game/player/PlayerLifeRegeneration.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/BoolVariable.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace game {

PlayerLife* PlayerLifeRegeneration::GetPlayerLife() const { return playerLife_.Get(); }

void PlayerLifeRegeneration::Start() {
    playerLife_ = GetComponent<PlayerLife>();
    if (!playerLife_)
        engine::Log::Error("[PlayerLifeRegeneration] '{}' has no PlayerLife; nothing regenerates", GetGameObject().Name());
    if (!m_GamePaused)
        engine::Log::Error("[PlayerLifeRegeneration] '{}' has no m_GamePaused; regeneration ignores pauses",
                           GetGameObject().Name());
    if (m_RegenerationUpgrade) {
        m_RegenerationUpgrade->OnUpgraded.Subscribe(this, &PlayerLifeRegeneration::OnRegenerationUpgraded);
        subscribedToUpgrade_ = true;
    }
    ReadBonus();
    StartRegenerationIfNeeded();
}

void PlayerLifeRegeneration::OnEnable() {
    // Deactivation stopped the task; a reactivated player regenerates again.
    if (HasStarted()) StartRegenerationIfNeeded();
}

void PlayerLifeRegeneration::OnDestroy() {
    if (subscribedToUpgrade_ && m_RegenerationUpgrade)
        m_RegenerationUpgrade->OnUpgraded.Unsubscribe(this, &PlayerLifeRegeneration::OnRegenerationUpgraded);
    subscribedToUpgrade_ = false;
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
        co_await engine::Seconds(c_RegenerationDelay);
        if (m_GamePaused && m_GamePaused->Value()) continue;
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
