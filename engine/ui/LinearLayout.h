#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// The children one after another along one axis (RowLayout: left to right; ColumnLayout: top to
// bottom), `Spacing` apart. Across the axis each child sits by the child alignment, or takes the
// whole inner height of a row (width of a column) when the group expands its children.
class LinearLayout : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Change(spacing_, spacing); }
    bool ExpandsChildren() const { return expandChildren_; }
    void SetExpandChildren(bool expand) { Change(expandChildren_, expand); }

protected:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    explicit LinearLayout(Axis axis) : axis_(axis) {}

    void Arrange(std::vector<Slot>& slots, vec2 innerSize) const override;

private:
    Axis axis_;
    float spacing_ = 0.0f;
    bool expandChildren_ = false;
};

}  // namespace engine
