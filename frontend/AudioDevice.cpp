/*
 * Feeds a mixer's mono float samples to an SDL output through its queue. Open starts the device
 * and keeps a pointer to the mixer, which must outlive that use. Pump then tops the queue up, and
 * Close undoes Open.
 */
#include "frontend/AudioDevice.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace frontend {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(engine::AudioMixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("[AudioDevice] No sound: audio could not start ({}); the game plays silent", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = engine::AudioMixer::c_SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert for the hardware, so Pump can count on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::Log::Warning("[AudioDevice] No sound: no audio device opens ({}); the game plays silent", SDL_GetError());
        // Close returns early while device_ is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_ = &mixer;
    // SDL opens devices paused, so playback starts here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    mixer_ = nullptr;
}

void AudioDevice::Pump() {
    if (device_ == 0 || !mixer_) return;
    const size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
    const auto lead = static_cast<size_t>(c_LeadSeconds * engine::AudioMixer::c_SampleRate);
    if (queued >= lead) return;
    // Only the shortfall: a lead of 3000 samples with 1000 queued mixes 2000.
    buffer_.resize(lead - queued);
    mixer_->Mix(buffer_.data(), buffer_.size());
    if (SDL_QueueAudio(device_, buffer_.data(), static_cast<uint32_t>(buffer_.size() * sizeof(float))) != 0) {
        engine::Log::Warning("[AudioDevice] Sound stops: {}", SDL_GetError());
        Close();
    }
}

}  // namespace frontend
