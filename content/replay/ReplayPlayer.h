#pragma once

#include <cstddef>
#include <optional>

#include "content/RunRecorder.h"
#include "content/replay/Replay.h"

namespace engine {
class Engine;
}

namespace content {

// Plays a replay back in an engine the content was installed in: Begin puts the engine where the
// recorded run began (its stored settings, in memory only, its random state and its clocks), and
// the caller loads the game scene at once; then each NextFrame readies one recorded frame, whose input the engine
// takes in place of any other at the start of the frame, and answers its duration for the
// caller's RunFrame. Whatever a window feeds in the meantime is overwritten, frame by frame.
class ReplayPlayer {
public:
    ReplayPlayer(engine::Engine& engine, const Replay& replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Outside a frame, before the game scene is loaded.
    void Begin();
    // The duration of the next recorded frame, its input made ready; nullopt after the last one.
    std::optional<float> NextFrame();

    // Plays the whole replay without a window (at most `frames` frames) in an engine the content
    // was installed in and nothing was played in yet, and sums the run up.
    static RunSummary PlayHeadless(engine::Engine& engine, const Replay& replay, std::optional<int> frames = std::nullopt);

    size_t FramesPlayed() const { return m_Next; }
    bool Done() const { return m_Next >= m_Replay.frames.size(); }

private:
    engine::Engine& m_Engine;
    const Replay& m_Replay;
    const ReplayFrame* m_Current = nullptr;
    size_t m_Next = 0;
};

}  // namespace content
