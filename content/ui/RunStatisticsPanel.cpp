/*
 * Builds the table of run statistics: a column of rows, each with a caption on the left and a
 * value on the right, and a RunStatisticsView that holds the labels in row order. The two public
 * Build overloads only work out the placement and pass it to the private one.
 */
#include "content/ui/RunStatisticsPanel.h"

#include <string>

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RunStatisticsView.h"

namespace content {

using engine::vec4;
using Align = engine::TextLabel::Alignment;

game::RunStatisticsView& RunStatisticsPanel::Build(engine::RectTransform& parent) {
    const TableStyle look;
    return Build(parent, Placement::At(Anchor::Centre, {0, 0}, {c_Width, Height(look)}), look);
}

game::RunStatisticsView& RunStatisticsPanel::Build(engine::RectTransform& parent, float top, const TableStyle& look) {
    return Build(parent, Placement::At(Anchor::Top, {0, -top}, {c_Width, Height(look)}), look);
}

game::RunStatisticsView& RunStatisticsPanel::Build(engine::RectTransform& parent, const Placement& placement, const TableStyle& look) {
    UiBuilder ui(parent.GetGameObject().GetScene());
    LayoutStyle style;
    style.alignment = Anchor::Top;
    engine::RectTransform& column = ui.Column(parent, "RunStatistics", placement, style);
    auto& view = column.GetGameObject().AddComponent<game::RunStatisticsView>();
    view.m_BelowHeadline = look.belowHeadline;
    // Must agree with Height, which chooses by the same flag: 15 rows of 52 make 780 units, 12
    // make 624.
    const int rows = look.belowHeadline ? c_RowsBelowHeadline : c_Rows;
    for (int i = 0; i < rows; ++i) {
        const std::string name = "Row" + std::to_string(i);
        engine::RectTransform& row =
            ui.Panel(column, name.c_str(), Placement::At(Anchor::Centre, {0, 0}, {c_Width, look.rowHeight}));
        // Caption and value share the full width of the row, so a long pair can meet in the
        // middle.
        view.m_Captions.emplace_back(
            &ui.Label(row, "Caption", Placement::Fill(), {look.fontSize, Align::Left, vec4(0.85f, 0.92f, 1.0f, 1.0f)}, ""));
        view.m_Values.emplace_back(&ui.Label(row, "Value", Placement::Fill(), {look.fontSize, Align::Right, vec4(1.0f), "Bold"}, ""));
    }
    // Comes after the loop because the view needs its labels first; the table then starts from
    // empty statistics.
    view.Show(game::RunStatistics{});
    return view;
}

}  // namespace content
