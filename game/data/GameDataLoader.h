#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Resources.h"
#include "game/data/DataProblem.h"
#include "game/data/GameData.h"

namespace game {

struct GameDataLoadResult {
    GameData data;                      // filled only when nothing is wrong
    std::vector<DataProblem> problems;  // every fault of every file

    bool Ok() const { return problems.empty(); }
    // One line per problem: "assets/stages.json: stages[0].waves[2].time_to_spawn: must be a number >= 0"
    std::string Message() const;
};

// Loads the game's numbers at start: stages.json, experience.json and upgrades.json from the data
// directory. Every file is read and checked in full first; only when nothing is wrong are the data
// assets made in the registry (with the shared variables they name), so a broken file leaves the
// registry as it was and the caller stops the start with the message.
class GameDataLoader {
public:
    static constexpr const char* c_StagesFile = "stages.json";
    static constexpr const char* c_ExperienceFile = "experience.json";
    static constexpr const char* c_UpgradesFile = "upgrades.json";

    static GameDataLoadResult Load(const std::filesystem::path& directory, engine::AssetRegistry& registry);

    // Templates the stages name that the resources don't have: the sceneries and the enemies.
    // For the content code to ask once it has registered its templates.
    static std::vector<DataProblem> CheckTemplates(const GameData& data, const engine::Resources& resources,
                                                   const std::filesystem::path& directory);

    // How a file of the data directory is named in messages: "assets/stages.json".
    static std::string DisplayName(const std::filesystem::path& directory, const char* file);
};

}  // namespace game
