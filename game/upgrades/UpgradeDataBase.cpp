/*
 * Moves an upgrade's level through the virtual SetLevel, so a level held in the asset and one kept
 * in settings follow the same steps.
 */
#include "game/upgrades/UpgradeDataBase.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

void UpgradeDataBase::Upgrade() {
    if (IsAtMaxLevel()) {
        engine::Log::Error("{} is already at Max Level", Name());
        return;
    }
    SetLevel(Level() + 1);
    // Comes after SetLevel, so that listeners run once the new level is set.
    OnUpgraded.Raise();
}

void UpgradeDataBase::Reset() { SetLevel(0); }

std::optional<engine::Picture> UpgradeDataBase::Icon() const {
    if (!engine::Engine::Exists()) {
        engine::Log::Error("[UpgradeDataBase] {}: no engine to load the icon {} from", Name(), m_IconName);
        return std::nullopt;
    }
    return engine::Engine::Get().GetResources().LoadPicture(m_IconName);
}

}  // namespace game
