#include "game/upgrades/UpgradeDataBase.h"

#include "engine/core/Log.h"

namespace game {

void UpgradeDataBase::Upgrade() {
    if (IsAtMaxLevel()) {
        engine::Log::Error("{} is already at Max Level", Name());
        return;
    }
    SetLevel(Level() + 1);
    OnUpgraded.Raise();
}

void UpgradeDataBase::Reset() { SetLevel(0); }

}  // namespace game
