#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace game {
class EnemyBase;
class UpgradeController;
class WeaponDamageTally;
class GameController;
class PlayerExperience;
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
    int level = 1;          // the firefighter's level reached
    float damage = 0.0f;    // life taken from enemies by every hit of the run
    int rescued = 0;        // civilians of the buildings rescued
    int buildingsRescued = 0;
    int buildings = 0;      // burning buildings of the stage

    // Each weapon the firefighter has (level above 0), in the level-up list's order.
    struct Weapon {
        std::string name;  // "hose", "sprinkler", "bomb", "wave", "fairy", "shield"
        int level = 0;
        float damage = 0.0f;
        int kills = 0;
    };
    std::vector<Weapon> weapons;

    // The run clock (seconds from the start) at each level gained, in order.
    std::vector<float> levelUpTimes;
    // Each upgrade choice the player answered (level-ups and rescues alike): the upgrades shown,
    // in the order shown, and the one picked, by their asset names.
    struct Choice {
        float time = 0.0f;  // run clock at the pick
        std::vector<std::string> offered;
        std::string picked;
    };
    std::vector<Choice> choices;

    // The short name of a weapon's upgrade asset in the summary ("UpgradeWeaponWaterHose": "hose");
    // an asset of no known weapon keeps its own name.
    static std::string WeaponName(std::string_view assetName);

    static const char* ToString(Result result);
    // "stage=1 result=defeat time=83.47s waves=7 kills=12 fire_kills=3 coins=14 enemies=152 patches=97 level=4
    // damage=1250 rescued=2 buildings=1/2 weapons=hose:4/5120,sprinkler:2/830"
    std::string ToLine() const;
};

// Watches the run of a game scene through the run controller's events and sums it up, with the
// level the firefighter reached, when each level came, the choices answered and the damage the
// enemies took (every enemy the spawner places is watched from its first placement on, and the
// fires of the burning buildings from the start of the run, so the total is the sum of what each
// weapon landed). Made after the scene is loaded; it holds no scene object alive.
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
    // Once the scene is gone (a reload after the end screen) it is the run as it stood at the
    // delayed end (an unfinished run's empty summary when the scene went before that).
    RunSummary Summary() const;

private:
    void WatchDamage(game::EnemyBase* enemy);
    void RunStarted();
    float RunClock() const;

    // The scene, while it is the engine's active one: a reload frees it under the recorder.
    engine::Scene* LiveScene() const;
    RunSummary Read() const;

    engine::Scene* m_Scene;
    uint64_t m_SceneLoad = 0;  // the engine's count of scene loads when the recorder was made
    RunSummary m_Final;        // the run at its delayed end
    engine::Ref<game::GameController> m_Controller;
    engine::Ref<game::SpawnController> m_Spawner;
    engine::Ref<game::PlayerExperience> m_Experience;
    engine::Ref<game::UpgradeController> m_Upgrades;
    engine::Ref<game::WeaponDamageTally> m_Tally;
    engine::Subscription m_SpawnedSubscription;
    engine::Subscription m_LevelUpSubscription;
    engine::Subscription m_ChoiceSubscription;
    std::vector<float> m_LevelUpTimes;
    std::vector<RunSummary::Choice> m_Choices;
    // one subscription per enemy object, by its slot and generation (pooled enemies come back)
    std::unordered_map<uint64_t, engine::Subscription> m_DamageSubscriptions;
    double m_Damage = 0.0;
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
