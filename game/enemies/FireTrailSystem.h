#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "game/effects/FloorBurnedSystem.h"

namespace game {

class EnemyFireTrail;

// Steps every burning patch of a scene once per frame, where each patch's own frame tasks would
// have run: patches come in their thousands, and one pass over a list costs far less than two
// coroutines resumed per patch. Patches join when they are enabled and leave when they are put
// away; the pass walks them in the order they joined, and one that joins during the pass waits
// for the next frame.
//
// The row holds what the steps read and write (the burn-out's delay and the last hit, the scorch
// mark's fade-in), so a step opens its patch only when something happens to it: it lands once
// placed, takes its mark, or loses life burning out.
class FireTrailSystem : public engine::SceneSystem {
public:
    explicit FireTrailSystem(engine::Scene&) {}

    void Add(EnemyFireTrail& patch);
    void Remove(EnemyFireTrail& patch);
    size_t PatchCount() const { return count_; }

    void FrameTasks() override;

private:
    friend class EnemyFireTrail;

    enum class DecayStep : uint8_t { None, Delay, BurnOut };
    enum class ScorchStep : uint8_t { None, TakeMark, FadeIn };

    struct Steps {
        EnemyFireTrail* patch = nullptr;  // null: a hole
        uint64_t enabledFrame = 0;        // the frame of the spawn, which the pass leaves to the spawn itself
        // the burn-out, with the patch's settings as it was enabled
        float delayToDecay = 0.0f;
        float decayCounter = 0.0f;  // unpaused time waited of delayToDecay
        float lastTimeTookDamage = 0.0f;
        float timeWithoutDamage = 0.0f;
        DecayStep decay = DecayStep::None;
        ScorchStep scorch = ScorchStep::None;
        bool landed = false;
        // the scorch mark's fade-in, written through the marks' row
        FloorBurnedSystem::Ticket mark;
        FloorBurnedSystem* markSystem = nullptr;
        float timeToBurn = 0.0f;
        float scorchCounter = 0.0f;
    };

    Steps& StepsAt(size_t index) { return steps_[index]; }
    const Steps& StepsAt(size_t index) const { return steps_[index]; }
    // Calls into the patch may add patches, which moves the row: each step finds its entry by index.
    void StepDecay(size_t index);
    void StepScorch(size_t index);
    void Compact();

    // A patch that leaves leaves a hole, closed once holes make a quarter of the row, so a pass
    // never skips or repeats one and a removal costs the same however many patches burn.
    std::vector<Steps> steps_;
    size_t count_ = 0;
    size_t holes_ = 0;
};

}  // namespace game
