/*
 * Joins a run bonus with a bought one by sum or by product. A null side becomes 1, which is
 * neutral in both, so the other side's value comes through.
 */
#include "game/upgrades/CombinedBonusFactor.h"

#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace game {

float CombinedBonusFactor(const UpgradeDataPassive* run, const UpgradeDataPermanentPassive* permanent) {
    const float runFactor = run ? run->CurrentBonus().Value() : 1.0f;
    const float permanentFactor = permanent ? permanent->CurrentBonus().Value() : 1.0f;
    // The 1 that both factors contain is counted once: 1.5 and 1.25 give 1.75, where the product
    // gives 1.875.
    return runFactor + (permanentFactor - 1.0f);
}

float BonusProduct(const UpgradeDataPassive* run, const UpgradeDataPermanentPassive* permanent) {
    const float runFactor = run ? run->CurrentBonus().Value() : 1.0f;
    const float permanentFactor = permanent ? permanent->CurrentBonus().Value() : 1.0f;
    return runFactor * permanentFactor;
}

}  // namespace game
