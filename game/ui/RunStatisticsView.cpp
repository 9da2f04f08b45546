/*
 * Turns a run's statistics into caption and value texts and writes them into label pairs. RowsFor
 * decides the rows and their order, and Show puts row i into the labels at index i, so both label
 * lists must be in the same order.
 */
#include "game/ui/RunStatisticsView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

namespace {
// Floored first because the format rounds: 12.7 reads 12, not 13. A value that isn't finite reads
// 0.
std::string Whole(float value) { return fmt::format("{:.0f}", std::isfinite(value) ? std::floor(value) : 0.0f); }

std::string Clock(float seconds) {
    // Fractions are cut and minutes run past 59: 125.9 s gives 02:05 and 3725 s gives 62:05.
    const int total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<int>(seconds) : 0;
    return fmt::format("{:02d}:{:02d}", total / 60, total % 60);
}
}  // namespace

std::vector<RunStatisticsView::Row> RunStatisticsView::RowsFor(const RunStatistics& statistics, bool belowHeadline) {
    std::vector<Row> rows = {
        {"Run time", Clock(statistics.runTime)},
        {"Level reached", std::to_string(statistics.level)},
    };
    if (!belowHeadline) rows.push_back({"Monsters doused", std::to_string(statistics.kills)});
    rows.push_back({"Fires put out", std::to_string(statistics.firePatches)});
    rows.push_back({"Damage dealt", Whole(statistics.TotalDamage())});
    for (const auto& [weapon, damage] : statistics.damageByWeapon) rows.push_back({"  " + weapon, Whole(damage)});
    rows.push_back({"Damage taken", Whole(statistics.damageTaken)});
    if (belowHeadline) return rows;
    rows.push_back({"Coins gained", Whole(statistics.coinsGained)});
    rows.push_back({"Civilians rescued", std::to_string(statistics.rescued)});
    return rows;
}

void RunStatisticsView::Show(const RunStatistics& statistics) {
    const std::vector<Row> rows = RowsFor(statistics, m_BelowHeadline);
    // Stops at the shorter label list; statistics rows beyond it are not displayed.
    for (size_t i = 0; i < m_Captions.size() && i < m_Values.size(); ++i) {
        engine::TextLabel* caption = m_Captions[i].Get();
        engine::TextLabel* value = m_Values[i].Get();
        if (!caption || !value) continue;
        const bool shown = i < rows.size();
        caption->GetGameObject().SetActive(shown);
        value->GetGameObject().SetActive(shown);
        if (!shown) continue;
        caption->SetText(rows[i].caption);
        value->SetText(rows[i].value);
    }
}

}  // namespace game
