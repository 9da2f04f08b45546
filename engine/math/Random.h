#pragma once

#include <array>
#include <cstdint>

#include "engine/math/MathUtils.h"

namespace engine {

// The one random source of the game. Every draw goes through it, so a seed fixes a whole run.
// Draws are computed here (not by library distributions) so that a seed gives the same numbers
// with any standard library.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // A whole number in [a, b); answers a when b <= a.
    int Range(int a, int b);
    // A float in [a, b] (both ends included).
    float Range(float a, float b);
    // A float in [0, 1].
    float Value();
    // A uniform point inside the unit ball.
    vec3 InsideUnitSphere();
    // A uniform point inside the unit disc.
    vec2 InsideUnitCircle();
    vec3 OnUnitSphere();

    // The whole state of the source, so a run can go on from where another one stood (replays).
    using State = std::array<uint64_t, 4>;
    State GetState() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    // An all-zero state would draw nothing but zeros: it is refused (false).
    bool SetState(const State& state);

    // The process-wide source used by the game.
    static Random& Global();

private:
    uint64_t state_[4];
};

}  // namespace engine
