#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/RunStatistics.h"

namespace engine {
class TextLabel;
}

namespace game {

// The end screen's table of a run's statistics: a caption and a value per row, the damage of each
// weapon under the total.
class RunStatisticsView : public engine::Behaviour {
public:
    struct Row {
        std::string caption;
        std::string value;
    };

    // Caption labels and value labels, row by row; rows beyond the statistics are hidden.
    std::vector<engine::Ref<engine::TextLabel>> m_Captions;
    std::vector<engine::Ref<engine::TextLabel>> m_Values;
    // Leaves out the rows the end panel's big numbers already say (monsters, coins, civilians).
    bool m_BelowHeadline = false;

    void Show(const RunStatistics& statistics);

    // What the rows say for `statistics`: time, level, monsters, fires, damage dealt and each
    // weapon's share, damage taken, coins, civilians.
    static std::vector<Row> RowsFor(const RunStatistics& statistics, bool belowHeadline = false);
};

}  // namespace game
