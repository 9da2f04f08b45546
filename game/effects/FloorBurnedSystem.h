#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Scene.h"

namespace game {

class EffectFloorBurned;

// Steps the fade of every scorch mark on the floor of a scene, once per frame just before the
// behaviours' Update pass: a burning field leaves thousands of marks, and one pass over a packed
// row of their clocks and opacities costs far less than an Update call on each mark. A mark joins
// when it comes out of the pool and leaves when it goes back; the pass walks the marks in the order
// they joined, and one that joins during the pass waits for the next frame.
class FloorBurnedSystem : public engine::SceneSystem {
public:
    explicit FloorBurnedSystem(engine::Scene&) {}

    void Add(EffectFloorBurned& mark);
    void Remove(EffectFloorBurned& mark);
    size_t MarkCount() const { return count_; }

    void BeforeUpdate() override;

private:
    friend class EffectFloorBurned;

    // What the fade of one mark reads and writes each frame. The delay and the rate are the mark's
    // settings as it came out of the pool.
    struct Fade {
        float timeSinceSpawned = 0.0f;
        float amount = 1.0f;
        float delayToDecay = 0.0f;
        float decayFactor = 0.0f;
        float* alpha = nullptr;  // the mark's "_alpha", if it has a material
        EffectFloorBurned* mark = nullptr;
    };

    Fade& FadeAt(size_t index) { return fades_[index]; }
    const Fade& FadeAt(size_t index) const { return fades_[index]; }
    void Compact();

    // A mark that leaves leaves a hole, closed once holes make a quarter of the row, so a pass
    // never skips or repeats a mark and a removal costs the same however many marks lie on the floor.
    std::vector<Fade> fades_;
    size_t count_ = 0;
    size_t holes_ = 0;
};

}  // namespace game
