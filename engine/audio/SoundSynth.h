#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One part of a synthesized sound: a tone that glides from one pitch to another, with an attack
// and an exponential decay, mixed with noise. Parts of a sound play one after another, each from
// its own start time, and overlap when they start before the last one has ended.
struct SoundPart {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    float start = 0.0f;      // seconds from the start of the sound
    float duration = 0.1f;   // seconds
    float fromHz = 440.0f;
    float toHz = 440.0f;     // the pitch glides to this by the end
    float attack = 0.005f;   // seconds to full strength
    float decay = 8.0f;      // how fast it dies down: strength e^(-decay t)
    float noise = 0.0f;      // 0 to 1: how much noise is mixed into the tone
    float volume = 0.5f;
};

struct SoundRecipe {
    std::vector<SoundPart> parts;
};

// Renders recipes to mono samples in [-1, 1]. Noise comes from a generator of its own seeded by
// the recipe's index, never from the game's random numbers, so making the sounds changes no run.
class SoundSynth {
public:
    static constexpr int c_SampleRate = 48000;

    static std::vector<float> Render(const SoundRecipe& recipe, uint32_t noiseSeed);
};

}  // namespace engine
