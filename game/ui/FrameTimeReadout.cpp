/*
 * Sums frame durations until a window is full, writes their mean and starts again; 30 frames in
 * 0.5 s read as 16.7 ms and 60 fps.
 */
#include "game/ui/FrameTimeReadout.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"

namespace game {

void FrameTimeReadout::Update() {
    m_Sum += engine::Time::FrameDuration();
    ++m_Frames;
    if (m_Sum < c_Window) return;
    const float mean = m_Sum / static_cast<float>(m_Frames);
    if (engine::TextLabel* label = m_Label.Get())
        label->SetText(fmt::format("{:.1f} ms  {:.0f} fps", mean * 1000.0f, mean > 0.0f ? 1.0f / mean : 0.0f));
    m_Sum = 0.0f;
    m_Frames = 0;
}

}  // namespace game
