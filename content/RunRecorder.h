#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace game {
class GameController;
class SpawnController;
}  // namespace game

namespace content {

// What one run came to.
struct RunSummary {
    enum class Result { Unfinished, Victory, Defeat };

    int stage = 1;  // counted from 1
    Result result = Result::Unfinished;
    float runTime = 0.0f;  // seconds from the start of the run to its end (or to now)
    int waves = 0;
    int kills = 0;
    int fireKills = 0;
    float coinsGained = 0.0f;
    int enemiesInGame = 0;  // as the spawner counts them: fire patches included
    int firePatches = 0;    // of those, the burning patches

    static const char* ToString(Result result);
    // "stage=1 result=defeat time=83.47s waves=7 kills=0 fire_kills=0 coins=0 enemies=152 patches=97"
    std::string ToLine() const;
};

// Watches the run of a game scene through the run controller's events and sums it up. Made
// after the scene is loaded; it holds no scene object alive.
class RunRecorder {
public:
    explicit RunRecorder(engine::Scene& scene);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    bool Attached() const;
    bool Started() const { return m_Started; }
    bool Ended() const { return m_Ended; }
    // The delayed end event has come: the run is over for good.
    bool EndedDelayed() const { return m_EndedDelayed; }
    bool EndedSuccess() const { return m_Success; }
    bool DelayedSuccess() const { return m_DelayedSuccess; }
    // Engine time of the first end and of the first delayed end.
    double EndTime() const { return m_EndTime; }
    double DelayedEndTime() const { return m_DelayedEndTime; }

    // The run as it stands now.
    RunSummary Summary() const;

private:
    engine::Ref<game::GameController> m_Controller;
    engine::Ref<game::SpawnController> m_Spawner;
    engine::SubscriptionId m_StartedId = 0;
    engine::SubscriptionId m_EndedId = 0;
    engine::SubscriptionId m_DelayedId = 0;
    bool m_Started = false;
    bool m_Ended = false;
    bool m_EndedDelayed = false;
    bool m_Success = false;
    bool m_DelayedSuccess = false;
    float m_CoinsAtStart = 0.0f;
    float m_RunTimeAtEnd = 0.0f;
    double m_EndTime = 0.0;
    double m_DelayedEndTime = 0.0;
};

}  // namespace content
