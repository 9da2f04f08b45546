/*
 * Renders a recipe by adding its parts into one buffer long enough for the part that ends last.
 * Each sample is a wave at the current phase, blended with noise and shaped by attack, decay and a
 * closing fade. One noise state runs through all parts in order, so the same recipe and seed
 * repeat the same noise.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtils.h"

namespace engine {

namespace {

// xorshift32: a tiny generator of the synthesizer's own
float NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float WaveAt(SoundPart::Wave wave, float phase, uint32_t& noise) {
    const float cycle = phase - std::floor(phase);  // 0 to 1
    switch (wave) {
        case SoundPart::Wave::Sine: return std::sin(2.0f * math::Pi * cycle);
        case SoundPart::Wave::Square: return cycle < 0.5f ? 1.0f : -1.0f;
        // Runs from 1 at the start of a cycle down to -1 at its middle and back.
        case SoundPart::Wave::Triangle: return 4.0f * std::fabs(cycle - 0.5f) - 1.0f;
        case SoundPart::Wave::Saw: return 2.0f * cycle - 1.0f;
        case SoundPart::Wave::Noise: return NextNoise(noise);
    }
    return 0.0f;
}

}  // namespace

std::vector<float> SoundSynth::Render(const SoundRecipe& recipe, uint32_t noiseSeed) {
    float length = 0.0f;
    for (const SoundPart& part : recipe.parts) length = std::max(length, part.start + std::max(part.duration, 0.0f));
    std::vector<float> samples(static_cast<size_t>(std::ceil(length * c_SampleRate)), 0.0f);
    // The added 1 keeps a seed of 0 from giving state 0, which xorshift never leaves.
    uint32_t noise = noiseSeed * 2654435761u + 1u;
    for (const SoundPart& part : recipe.parts) {
        if (part.duration <= 0.0f) continue;
        const size_t first = static_cast<size_t>(part.start * c_SampleRate);
        const size_t count = static_cast<size_t>(part.duration * c_SampleRate);
        // a few milliseconds of fade at the end, so no part ends in a click
        const float release = std::min(0.004f, part.duration * 0.5f);
        double phase = 0.0;
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / c_SampleRate;
            const float progress = t / part.duration;
            const float hz = part.fromHz + (part.toHz - part.fromHz) * progress;
            // The phase is summed step by step because the pitch glides; multiplying the time by
            // the current pitch would bend the glide.
            phase += hz / c_SampleRate;
            const float rise = part.attack > 0.0f ? std::min(t / part.attack, 1.0f) : 1.0f;
            const float fall = std::min((part.duration - t) / release, 1.0f);
            const float envelope = rise * fall * std::exp(-part.decay * t);
            float value = WaveAt(part.wave, static_cast<float>(phase), noise);
            if (part.noise > 0.0f) value = value * (1.0f - part.noise) + NextNoise(noise) * part.noise;
            samples[first + i] += value * envelope * part.volume;
        }
    }
    // Overlapping parts add up and can pass the range: two peaks of 0.7 make 1.4, cut to 1.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return samples;
}

}  // namespace engine
