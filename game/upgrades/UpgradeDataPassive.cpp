/*
 * Writes a passive bonus's card line from the current level's amount and the gain of the next.
 */
#include "game/upgrades/UpgradeDataPassive.h"

#include <fmt/format.h>

#include "game/upgrades/DecimalFormat.h"

namespace game {

std::string UpgradeDataPassive::GetNextLevelBonusDescription(const UpgradeItem& nextBonus,
                                                             const UpgradeItem& currentBonus) const {
    auto shown = [this](const UpgradeItem& item) { return m_IsPercentage ? (item.Value() - 1.0f) * 100.0f : item.Value(); };
    const float current = shown(currentBonus);
    // The difference is taken between shown values: factors 1.1 and 1.25 become 10 and 25, a gain
    // of 15.
    const float gain = shown(nextBonus) - current;
    return fmt::format("{0}{1} + {2}{3}", FormatOneDecimal(current), m_UnitSymbol, FormatOneDecimal(gain), m_UnitSymbol);
}

}  // namespace game
