#pragma once

#include <algorithm>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// The children in cells of one size, filling rows left to right from the top. Each child takes the
// cell's size. With no column count set, a row holds as many cells as fit the inner width (at
// least one).
class GridLayout : public LayoutGroup {
public:
    vec2 CellSize() const { return cellSize_; }
    void SetCellSize(vec2 size) { Change(cellSize_, size); }
    vec2 Spacing() const { return spacing_; }
    void SetSpacing(vec2 spacing) { Change(spacing_, spacing); }
    int Columns() const { return columns_; }
    // 0 (or less): as many as fit.
    void SetColumns(int columns) { Change(columns_, std::max(columns, 0)); }
    // The columns a row holds in an inner width.
    int ColumnsFor(float innerWidth) const;

protected:
    void Arrange(std::vector<Slot>& slots, vec2 innerSize) const override;

private:
    vec2 cellSize_{100.0f};
    vec2 spacing_{0.0f};
    int columns_ = 0;
};

}  // namespace engine
