/*
 * Places children in equal cells, row by row, deriving the column count from the width when none
 * is set.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayout::ColumnsFor(float innerWidth) const {
    if (columns_ > 0) return columns_;
    // With cells of 100, spacing 10 and width 320, (320 + 10) / 110 gives 3 columns.
    const float step = cellSize_.x + spacing_.x;
    if (!(step > 0.0f)) return 1;
    // the last cell needs no spacing after it
    const float fitting = std::floor((innerWidth + spacing_.x) / step);
    // The result is at least 1, which Arrange needs for its division and modulo.
    return fitting >= 1.0f ? static_cast<int>(std::min(fitting, 100000.0f)) : 1;
}

void GridLayout::Arrange(std::vector<Slot>& slots, vec2 innerSize) const {
    const int columns = ColumnsFor(innerSize.x);
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto column = static_cast<float>(static_cast<int>(i) % columns);
        const auto row = static_cast<float>(static_cast<int>(i) / columns);
        slots[i].size = cellSize_;
        slots[i].offset = {column * (cellSize_.x + spacing_.x), row * (cellSize_.y + spacing_.y)};
    }
}

}  // namespace engine
