#pragma once

#include "engine/ui/LinearLayout.h"

namespace engine {

// The children one under another, top to bottom (see LinearLayout).
class ColumnLayout : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(Axis::Vertical) {}
};

}  // namespace engine
