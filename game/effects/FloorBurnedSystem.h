#pragma once

#include <cstddef>
#include <cstdint>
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

    // One stay of a mark out of the pool, as a patch that fades it in holds it: it stops holding
    // once the mark goes back, even if the mark comes out again for another patch. Checked and
    // written through the system's row alone, without opening the mark.
    struct Ticket {
        uint32_t slot = 0;
        uint32_t stay = 0;  // 0: no mark
    };

    void Add(EffectFloorBurned& mark);
    void Remove(EffectFloorBurned& mark);
    size_t MarkCount() const { return count_; }

    // The stay of a mark the system steps now (a ticket that holds nothing otherwise).
    Ticket TicketOf(const EffectFloorBurned& mark) const;
    bool Holds(Ticket ticket) const { return ticket.stay != 0 && slots_[ticket.slot].stay == ticket.stay; }
    // As the mark's SetAmount, for the mark the ticket holds; false (and nothing written) once
    // that stay has ended.
    bool SetAmount(Ticket ticket, float value);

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

    // Where a stay's mark stands in the row now: the row closes up, a slot does not move.
    struct Slot {
        uint32_t row = 0;
        uint32_t stay = 0;  // 0 while free
    };

    Fade& FadeAt(size_t index) { return fades_[index]; }
    const Fade& FadeAt(size_t index) const { return fades_[index]; }
    // The mark's opacity at `value`, in the row and its material; at 0 or less it goes back to the pool.
    void Show(Fade& fade, float value);
    void Compact();

    // A mark that leaves leaves a hole, closed once holes make a quarter of the row, so a pass
    // never skips or repeats a mark and a removal costs the same however many marks lie on the floor.
    std::vector<Fade> fades_;
    size_t count_ = 0;
    size_t holes_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint32_t lastStay_ = 0;
};

}  // namespace game
