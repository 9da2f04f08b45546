#pragma once

namespace game {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The factor of a run bonus and a bought bonus of the same kind: their percentages add up, so
// 1.2 and 1.1 give 1.3. A side that is not wired counts as never taken.
float CombinedBonusFactor(const UpgradeDataPassive* run, const UpgradeDataPermanentPassive* permanent);

// The run value times the bought value: 1.2 and 1.1 give 1.32 (the tidal wave's damage). A side
// that is not wired counts as 1.
float BonusProduct(const UpgradeDataPassive* run, const UpgradeDataPermanentPassive* permanent);

}  // namespace game
