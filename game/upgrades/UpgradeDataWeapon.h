#pragma once

#include <string>
#include <string_view>

#include "game/upgrades/UpgradeDataTemporary.h"

namespace game {

// A water weapon taken during a run. Level 0 means the player does not have it, level 1 grants
// it, and each further level changes some of its per-level values. The card of the next level
// introduces the weapon at level 0 and otherwise names what the step improves.
template <class T>
class UpgradeDataWeapon : public UpgradeDataTemporary<T> {
public:
    using UpgradeItem = T;
    using UpgradeDataTemporary<T>::UpgradeDataTemporary;
    using UpgradeData<T>::GetNextLevelBonusDescription;

    std::string GetNextLevelBonusDescription(const T& nextBonus, const T& currentBonus) const final {
        if (this->Level() == 0) return std::string(IntroductionText());
        return StepText(nextBonus, currentBonus);
    }

protected:
    // The card of a weapon the player does not have yet.
    virtual std::string_view IntroductionText() const = 0;
    // What the step from `currentBonus` to `nextBonus` improves; empty when nothing changes.
    virtual std::string StepText(const T& nextBonus, const T& currentBonus) const = 0;
};

}  // namespace game
