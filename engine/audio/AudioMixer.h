#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Mixes short sounds into one mono stream of float samples in [-1, 1]. Sounds are added once, at
// start, and played by their number; a play starts a voice, and a voice ends with its sound.
//
// A crowd of hits must not clip: at most c_MaxVoices voices play at once (a new one takes the
// place of the one nearest its end), the same sound started again within c_RetriggerGap of its
// last start is dropped, and a limiter turns the gain down at once when the sum would pass
// c_Ceiling and lets it come back over c_Release seconds. Whatever comes in, what goes out never
// leaves the sample range. It runs on the main thread: the front end mixes what the device will
// need next and queues it.
class AudioMixer {
public:
    static constexpr int c_SampleRate = 48000;
    static constexpr size_t c_MaxVoices = 24;
    static constexpr float c_RetriggerGap = 0.03f;  // seconds
    static constexpr float c_Ceiling = 0.9f;
    static constexpr float c_Release = 0.08f;       // seconds for the limiter to let go
    static constexpr float c_Headroom = 0.6f;       // every voice is scaled by this first

    // Answers the number to play the sound by.
    int AddSound(std::vector<float> samples);
    size_t SoundCount() const { return sounds_.size(); }
    const std::vector<float>& Samples(int sound) const { return sounds_.at(static_cast<size_t>(sound)); }

    // Starts `sound` at `gain` (times the master gain); an unknown number is ignored.
    void Play(int sound, float gain = 1.0f);
    // The player's volume, 0 (silent) to 1.
    void SetMasterGain(float gain);
    float MasterGain() const { return masterGain_; }

    // Writes the next `count` samples and moves the voices on.
    void Mix(float* out, size_t count);
    size_t ActiveVoices() const { return voiceCount_; }
    // The limiter's gain now: 1 when it holds nothing back.
    float LimiterGain() const { return limiter_; }

private:
    struct Voice {
        int sound = -1;
        size_t position = 0;
        float gain = 1.0f;
    };

    std::vector<std::vector<float>> sounds_;
    std::vector<int64_t> lastStart_;  // per sound, in samples mixed; -1: never
    std::array<Voice, c_MaxVoices> voices_{};
    size_t voiceCount_ = 0;
    float masterGain_ = 1.0f;
    float limiter_ = 1.0f;
    int64_t mixed_ = 0;  // samples mixed so far
};

// The game's way to the speakers: the front end sets the mixer it feeds the audio device from;
// with none (headless runs, tests, no device) a play does nothing.
class Audio {
public:
    static void SetMixer(AudioMixer* mixer);
    static AudioMixer* Mixer();
    static void Play(int sound, float gain = 1.0f);
    static void SetMasterGain(float gain);
};

}  // namespace engine
