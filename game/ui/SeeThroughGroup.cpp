/*
 * Hides graphics by setting their alpha to zero and restores the saved values.
 */
#include "game/ui/SeeThroughGroup.h"

#include "engine/ui/Graphic.h"

namespace game {

void SeeThroughGroup::Add(engine::Graphic& graphic) {
    graphics_.emplace_back(&graphic);
    // Read before hiding, or Show would restore zero; indices match graphics_.
    alphas_.push_back(graphic.Alpha());
    if (!shown_) graphic.SetAlpha(0.0f);
}

void SeeThroughGroup::Show(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    for (size_t i = 0; i < graphics_.size(); ++i)
        if (engine::Graphic* graphic = graphics_[i].Get()) graphic->SetAlpha(shown ? alphas_[i] : 0.0f);
}

}  // namespace game
