#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Scene.h"

namespace game {

class EnemyFireTrail;

// Steps every burning patch of a scene once per frame, where each patch's own frame tasks would
// have run: patches come in their thousands, and one pass over a list costs far less than two
// coroutines resumed per patch. Patches join when they are enabled and leave when they are put
// away; the pass walks them in the order they joined, and one that joins during the pass waits
// for the next frame.
class FireTrailSystem : public engine::SceneSystem {
public:
    explicit FireTrailSystem(engine::Scene&) {}

    void Add(EnemyFireTrail& patch);
    void Remove(EnemyFireTrail& patch);
    size_t PatchCount() const { return count_; }

    void FrameTasks() override;

private:
    void Compact();

    // A patch that leaves leaves a hole, closed once holes make a quarter of the row, so a pass
    // never skips or repeats one and a removal costs the same however many patches burn.
    std::vector<EnemyFireTrail*> patches_;
    size_t count_ = 0;
    size_t holes_ = 0;
};

}  // namespace game
