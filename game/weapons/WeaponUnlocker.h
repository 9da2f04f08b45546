#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace game {

class UpgradeDataBase;

// Placed on a weapon's object: after the weapon's first frame it hides the weapon while its
// upgrade is at level 0, and shows it at the first level increase, whatever raised it (a card, a
// rescue, the grant at the start of a run). A weapon already above level 0 stays shown.
class WeaponUnlocker : public engine::Behaviour {
public:
    // Editor-set.
    UpgradeDataBase* m_WeaponUpgrade = nullptr;

    bool IsWaitingForUnlock() const { return m_Upgraded.Active(); }

protected:
    void Start() override;

private:
    engine::Task HideUntilTaken();
    void UnlockWeapon();

    engine::Subscription m_Upgraded;
};

}  // namespace game
