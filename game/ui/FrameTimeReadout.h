#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

namespace game {

// A testers' readout of the frame time: the mean over the last half second, in milliseconds and
// frames per second ("16.7 ms  60 fps").
class FrameTimeReadout : public engine::Behaviour {
public:
    static constexpr float c_Window = 0.5f;  // seconds of engine time per reading

    engine::Ref<engine::TextLabel> m_Label;

protected:
    void Update() override;

private:
    float m_Sum = 0.0f;
    int m_Frames = 0;
};

}  // namespace game
