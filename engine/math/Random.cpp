/*
 * Turns a seed into a repeatable stream of numbers. Seed stretches one number into the four words
 * of state, and NextU32 steps them and gives 32 bits. The other draws are built on NextU32, so one
 * extra call anywhere shifts what later calls get.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

bool Random::SetState(const State& state) {
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) return false;
    for (size_t i = 0; i < state.size(); ++i) state_[i] = state[i];
    return true;
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Four different inputs to a one-to-one mix can give at most one zero, so no seed leads to the
    // all-zero state.
    for (auto& s : state_) s = SplitMix(x);
}

uint32_t Random::NextU32() {
    // xoshiro256**
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Takes the draw as a fraction of the span: for [10, 15) a draw of 2^31 is one half, which
    // gives 2.5 of 5 and the answer 12.
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float Random::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

vec3 Random::InsideUnitSphere() {
    for (;;) {
        // A braced list is evaluated left to right, so x, y and z take their draws in a fixed
        // order. Points outside the ball are drawn again, so the number of draws varies.
        vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

vec2 Random::InsideUnitCircle() {
    for (;;) {
        vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

vec3 Random::OnUnitSphere() {
    for (;;) {
        vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        if (len > 1e-4f) return p / len;
    }
}

Random& Random::Global() {
    static Random random(1);
    return random;
}

}  // namespace engine
