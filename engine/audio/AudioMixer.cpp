/*
 * Play fills a fixed array of voices and Mix reads them sample by sample, adding them up and
 * passing the sum through the limiter. Mix also advances mixed_, the clock by which Play spaces
 * repeats, so time stands still between two calls of Mix. Audio forwards to whichever mixer is
 * set.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int AudioMixer::AddSound(std::vector<float> samples) {
    sounds_.push_back(std::move(samples));
    lastStart_.push_back(-1);
    return static_cast<int>(sounds_.size()) - 1;
}

void AudioMixer::SetMasterGain(float gain) { masterGain_ = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f); }

void AudioMixer::Play(int sound, float gain) {
    // Empty sounds must not become voices, because Mix reads a sample before it checks for the
    // end.
    if (sound < 0 || static_cast<size_t>(sound) >= sounds_.size() || sounds_[sound].empty()) return;
    // Written this way round so that a NaN gain is refused as well.
    if (!(gain > 0.0f)) return;
    // 0.03 s at 48000 samples a second is 1440 samples.
    const int64_t gap = static_cast<int64_t>(c_RetriggerGap * c_SampleRate);
    int64_t& last = lastStart_[static_cast<size_t>(sound)];
    if (last >= 0 && mixed_ - last < gap) return;
    last = mixed_;
    Voice voice{sound, 0, std::min(gain, 1.0f)};
    if (voiceCount_ < c_MaxVoices) {
        voices_[voiceCount_++] = voice;
        return;
    }
    // full: the voice with the least left to play gives way
    size_t shortest = 0;
    size_t leastLeft = SIZE_MAX;
    for (size_t i = 0; i < voiceCount_; ++i) {
        const size_t left = sounds_[voices_[i].sound].size() - voices_[i].position;
        if (left < leastLeft) {
            leastLeft = left;
            shortest = i;
        }
    }
    voices_[shortest] = voice;
}

void AudioMixer::Mix(float* out, size_t count) {
    const float release = 1.0f / (c_Release * c_SampleRate);
    for (size_t n = 0; n < count; ++n) {
        float sum = 0.0f;
        for (size_t i = 0; i < voiceCount_;) {
            Voice& voice = voices_[i];
            const std::vector<float>& samples = sounds_[voice.sound];
            sum += samples[voice.position] * voice.gain;
            if (++voice.position >= samples.size()) {
                // The last voice moves into this slot, so i stays put and that voice is still
                // heard in this sample.
                voices_[i] = voices_[--voiceCount_];  // order does not matter in a sum
                continue;
            }
            ++i;
        }
        sum *= c_Headroom * masterGain_;
        // the limiter: down at once, back up slowly
        const float level = std::fabs(sum) * limiter_;
        // With the limiter at 1, a sum of 1.8 sets it to 0.5 and 0.9 goes out. It then climbs by
        // 1/3840 a sample, back to 1 after 1920 samples.
        if (level > c_Ceiling) limiter_ = c_Ceiling / std::fabs(sum);
        out[n] = std::clamp(sum * limiter_, -1.0f, 1.0f);
        limiter_ = std::min(1.0f, limiter_ + release);
        ++mixed_;
    }
}

namespace {
AudioMixer* g_Mixer = nullptr;
}

void Audio::SetMixer(AudioMixer* mixer) { g_Mixer = mixer; }
AudioMixer* Audio::Mixer() { return g_Mixer; }

void Audio::Play(int sound, float gain) {
    if (g_Mixer) g_Mixer->Play(sound, gain);
}

void Audio::SetMasterGain(float gain) {
    if (g_Mixer) g_Mixer->SetMasterGain(gain);
}

}  // namespace engine
