#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class AudioMixer;
}

namespace frontend {

// The speakers, through SDL's audio queue: each frame the main thread mixes what the device will
// play next (enough to stay c_LeadSeconds ahead) and queues it, so no callback of another thread
// ever touches the mixer. Without a device (none on the machine, none under Xvfb) it logs one line
// and every frame is a no-op: the game goes on silent.
class AudioDevice {
public:
    static constexpr float c_LeadSeconds = 0.07f;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (with one information line) when no device opens.
    bool Open(engine::AudioMixer& mixer);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // Mixes and queues what the device needs next.
    void Pump();

private:
    uint32_t device_ = 0;
    engine::AudioMixer* mixer_ = nullptr;
    std::vector<float> buffer_;
};

}  // namespace frontend
