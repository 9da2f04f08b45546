/*
 * Feeds a recorded run back into an engine. Begin restores the recorded starting state and
 * installs an input provider; each NextFrame then selects one recorded frame, and the provider
 * copies its input over whatever the feed held. The two meet in m_Current, so NextFrame has to be
 * called before the engine samples input for that frame.
 */
#include "content/replay/ReplayPlayer.h"

#include "content/HeadlessRun.h"
#include "content/replay/SharedVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace content {

// Both arguments are kept by reference, so the engine and the replay must outlive the player.
ReplayPlayer::ReplayPlayer(engine::Engine& engine, const Replay& replay) : m_Engine(engine), m_Replay(replay) {}

// The provider captures this, so it must not stay in the engine after the player is gone.
ReplayPlayer::~ReplayPlayer() { m_Engine.GetInput().SetProvider({}); }

void ReplayPlayer::Begin() {
    m_Engine.GetSettings().ReplaceAll(m_Replay.settings);
    SharedVariables::Restore(m_Engine.Assets(), m_Replay.variables);
    if (!m_Engine.GetRandom().SetState(m_Replay.random))
        engine::Log::Error("[ReplayPlayer] The replay's random state can't be used; the run will come out differently");
    m_Engine.RestoreClockState(m_Replay.clock);
    m_Engine.GetInput().SetProvider([this](engine::InputFeed& feed) {
        // Before the first NextFrame and after the last frame the feed passes through unchanged.
        if (!m_Current) return;
        feed = m_Current->feed;
        // after the window's events, which may have set it as well
        engine::EventSystem::SetPointerKind(m_Current->touchPointer ? engine::EventSystem::PointerKind::Touch
                                                                    : engine::EventSystem::PointerKind::Mouse);
    });
    m_Next = 0;
    m_Current = nullptr;
}

RunSummary ReplayPlayer::PlayHeadless(engine::Engine& engine, const Replay& replay, std::optional<int> frames) {
    ReplayPlayer player(engine, replay);
    player.Begin();
    HeadlessRunOptions run;
    run.frames = frames;
    run.autopilot = false;  // the replay steers
    run.frameSource = [&player] { return player.NextFrame(); };
    return HeadlessRun::Play(engine, run);
}

std::optional<float> ReplayPlayer::NextFrame() {
    if (m_Next >= m_Replay.frames.size()) {
        m_Current = nullptr;
        return std::nullopt;
    }
    // Points into the replay's own vector, which must not change while it plays.
    m_Current = &m_Replay.frames[m_Next++];
    // the recorded run was paused (and came back) between its frames that many times
    for (uint32_t i = 0; i < m_Current->applicationPauses; ++i) {
        m_Engine.SetApplicationPaused(true);
        m_Engine.SetApplicationPaused(false);
    }
    return m_Current->duration;
}

}  // namespace content
