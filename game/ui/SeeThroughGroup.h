#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

namespace game {

// Graphics shown and hidden together by their strength: hidden, each is see-through; shown, each
// is back at the strength it had when it was added. Their objects stay active all along, because
// switching objects on and off during a run changes the order the frame passes take the others
// in, and so the run a seed gives.
class SeeThroughGroup {
public:
    // Keeps `graphic` at its strength now, and hides it when the group is hidden.
    void Add(engine::Graphic& graphic);
    void Show(bool shown);
    bool IsShown() const { return shown_; }

private:
    std::vector<engine::Ref<engine::Graphic>> graphics_;
    std::vector<float> alphas_;
    bool shown_ = true;
};

}  // namespace game
