#pragma once

namespace engine {
class RectTransform;
}

namespace game {
class RunStatisticsView;
}

namespace content {

// The run's statistics as the end screen shows them: a column of caption and value rows, placed
// at the centre of `parent` (the end screen's panel). Fill it with RunStatisticsView::Show, from
// RunStatisticsKeeper::OnStatisticsReady or its Statistics().
struct RunStatisticsPanel {
    static constexpr int c_Rows = 14;  // enough for every row with seven weapons
    static constexpr float c_Width = 760.0f;
    static constexpr float c_RowHeight = 52.0f;

    static game::RunStatisticsView& Build(engine::RectTransform& parent);
};

}  // namespace content
