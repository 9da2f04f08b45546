/*
 * Lines up the slots along one axis in two passes, since aligning a slot across the line needs the
 * thickness that the first pass finds.
 */
#include "engine/ui/LinearLayout.h"

#include <algorithm>

namespace engine {

void LinearLayout::Arrange(std::vector<Slot>& slots, vec2 innerSize) const {
    const int along = static_cast<int>(axis_);
    const int across = 1 - along;
    float thickness = 0.0f;  // of the line, across the axis
    for (Slot& slot : slots) {
        if (expandChildren_) slot.size[across] = innerSize[across];
        thickness = std::max(thickness, slot.size[across]);
    }
    // Slots align within the thickest one: thickness 50, a slot of 30 and a share of 0.5 give an
    // offset of 10.
    const float acrossShare = AlignmentDown()[across];
    float at = 0.0f;
    for (Slot& slot : slots) {
        slot.offset[along] = at;
        slot.offset[across] = (thickness - slot.size[across]) * acrossShare;
        at += slot.size[along] + spacing_;
    }
}

}  // namespace engine
