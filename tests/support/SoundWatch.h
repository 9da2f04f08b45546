#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "game/audio/GameSound.h"

namespace testsupport {

// Counts the plays of one of the game's sounds: it lends the game a mixer in which every other
// sound lasts one sample, so after a mix of one sample only voices of the watched one still play.
// A sound started again within the mixer's retrigger gap is dropped, as in the game.
class SoundWatch {
public:
    explicit SoundWatch(game::GameSound watched) {
        for (int i = 0; i < static_cast<int>(game::GameSound::Count); ++i)
            mixer_.AddSound(std::vector<float>(i == static_cast<int>(watched) ? engine::AudioMixer::c_SampleRate : 1, 0.1f));
        engine::Audio::SetMixer(&mixer_);
    }
    ~SoundWatch() { engine::Audio::SetMixer(nullptr); }
    SoundWatch(const SoundWatch&) = delete;
    SoundWatch& operator=(const SoundWatch&) = delete;

    // The voices of the watched sound playing now.
    size_t Playing() {
        float sample = 0.0f;
        mixer_.Mix(&sample, 1);
        return mixer_.ActiveVoices();
    }

private:
    engine::AudioMixer mixer_;
};

}  // namespace testsupport
