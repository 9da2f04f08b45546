#pragma once

#include <string>
#include <vector>

#include "game/data/EnemyInfo.h"
#include "game/data/JsonReader.h"

namespace game {

// What assets/stages.json says, checked, before any asset is made from it:
//   { "stages": [ { "name", "environment",
//                   "waves": [ { "time_to_spawn", "enemies": [ { "enemy", "quantity" } ],
//                                "bonuses": [ { "factor", "amount" } ] } ],
//                   "infinity_wave": { same as a wave } } ] }
struct StagesFile {
    // The spawner keeps at most this many enemies in the game, so no wave may bring more.
    static constexpr int c_MaxEnemiesPerWave = 200;
    // The factors a wave may raise, by their asset names.
    static const std::vector<std::string>& FactorNames();

    struct Bonus {
        std::string factor;
        float amount = 0.0f;
    };
    struct Wave {
        float timeToSpawn = 0.0f;
        std::vector<EnemyInfo> enemies;
        std::vector<Bonus> bonuses;
    };
    struct Stage {
        std::string name;
        std::string namePath;  // where the name stands in the file, for later reports
        std::string environment;
        std::vector<Wave> waves;
        Wave infinityWave;
    };

    std::vector<Stage> stages;

    // Reads what it can and reports every fault to the reader.
    static StagesFile Read(JsonReader& reader);
};

}  // namespace game
