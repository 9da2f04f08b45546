#pragma once

#include "content/ui/UiBuilder.h"

namespace engine {
class RectTransform;
}

namespace game {
class RunStatisticsView;
}

namespace content {

// The run's statistics as the end screen shows them: a column of caption and value rows in
// `parent` (the end screen's panel). Fill it with RunStatisticsView::Show, from
// RunStatisticsKeeper::OnStatisticsReady or its Statistics().
struct RunStatisticsPanel {
    static constexpr int c_MostWeapons = 7;  // the six weapons and the damage of no weapon
    static constexpr int c_Rows = 8 + c_MostWeapons;
    // under the end panel's big numbers: without monsters, coins and civilians
    static constexpr int c_RowsBelowHeadline = 5 + c_MostWeapons;
    static constexpr float c_Width = 760.0f;

    struct TableStyle {
        float rowHeight = 52.0f;
        float fontSize = 38.0f;
        bool belowHeadline = false;
    };

    // At the centre of `parent`.
    static game::RunStatisticsView& Build(engine::RectTransform& parent);
    // Its top edge `top` canvas units below the top of `parent`.
    static game::RunStatisticsView& Build(engine::RectTransform& parent, float top, const TableStyle& look);
    static float Height(const TableStyle& look) { return (look.belowHeadline ? c_RowsBelowHeadline : c_Rows) * look.rowHeight; }

private:
    static game::RunStatisticsView& Build(engine::RectTransform& parent, const Placement& placement, const TableStyle& look);
};

}  // namespace content
