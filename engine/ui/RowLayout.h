#pragma once

#include "engine/ui/LinearLayout.h"

namespace engine {

// The children side by side, left to right (see LinearLayout).
class RowLayout : public LinearLayout {
public:
    RowLayout() : LinearLayout(Axis::Horizontal) {}
};

}  // namespace engine
