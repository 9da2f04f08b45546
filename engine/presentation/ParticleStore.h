#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/MathUtils.h"

namespace engine {

class ParticleSystem;

// The particles of every system of a scene, in one pair of arrays. Each system that has live
// particles holds a block of them; the blocks lie in the order the systems were aged in the last
// frame that needed it, so the ageing pass, which visits the systems in the behaviours' order,
// walks the arrays forward instead of jumping to one small list per system.
//
// A system takes a block at its first birth (room for its peak), moves to a larger block at the
// end when it outgrows it, and gives the block back when its last particle has died. Blocks given
// back leave holes, and systems that begin to age in another order leave the blocks out of step:
// just before the next Update pass the store lays the live blocks out again, in the order they were
// aged, once holes or blocks out of step have become common. Moving a block copies its particles
// as they are, so nothing a player sees changes.
class ParticleStore : public SceneSystem {
public:
    // What ageing moves each frame and all that it reads: 32 bytes, two to a cache line. How a
    // particle looks follows from its age when it is drawn (ParticleSystem::LookOf).
    struct Particle {
        vec3 position{0.0f};  // in the system's simulation space
        vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // What a particle keeps of its birth for its look: read when it is born, drawn, or moved up
    // over one that died, never by the ageing pass.
    struct Birth {
        vec4 startColor{1.0f};
        float startSize = 1.0f;
    };

    explicit ParticleStore(Scene&) {}
    ParticleStore() = default;
    ParticleStore(const ParticleStore&) = delete;
    ParticleStore& operator=(const ParticleStore&) = delete;

    // Gives `system` a block of at least `room` particles at the end, its live particles copied
    // over from the block it held, which becomes a hole.
    void Place(ParticleSystem& system, uint32_t room);
    // Takes back the block of `system` (its particles are gone).
    void Release(ParticleSystem& system);
    // Called as `system` ages its block at `begin`: notes the order the blocks are walked in
    // (defined with ParticleSystem).
    inline void NoteAged(ParticleSystem& system, uint32_t begin);

    Particle* Particles(uint32_t begin) { return particles_.data() + begin; }
    const Particle* Particles(uint32_t begin) const { return particles_.data() + begin; }
    Birth* Births(uint32_t begin) { return births_.data() + begin; }
    const Birth* Births(uint32_t begin) const { return births_.data() + begin; }

    // The blocks out of step in the last ageing, the room lost to holes, and how many times the
    // store has laid its blocks out again (for tests and benchmarks).
    size_t BlockCount() const { return holders_.size(); }
    uint32_t HoleRoom() const { return holeRoom_; }
    uint64_t Layouts() const { return layouts_; }

    // Lays the blocks out again if holes or blocks out of step have become common.
    void BeforeUpdate() override;
    // Lays the live blocks out in the order they were last aged, with `extra` room left at the end.
    void Relayout(uint32_t extra = 0);

private:
    std::vector<Particle> particles_;
    std::vector<Birth> births_;
    // the arrays a layout copies into, kept so that laying out again allocates nothing
    std::vector<Particle> spareParticles_;
    std::vector<Birth> spareBirths_;
    uint32_t end_ = 0;  // the first place no block holds
    uint32_t holeRoom_ = 0;
    std::vector<ParticleSystem*> holders_;  // the systems that hold a block, in no order

    // the ageing of the current frame
    uint32_t agedSerial_ = 0;
    uint32_t lastAgedBegin_ = 0;
    uint32_t agedBlocks_ = 0;
    uint32_t outOfStep_ = 0;
    uint64_t layouts_ = 0;
};

}  // namespace engine
