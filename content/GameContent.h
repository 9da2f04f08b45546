#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentData.h"
#include "game/data/DataProblem.h"

namespace engine {
class Engine;
}

namespace content {

struct ContentInstallResult {
    std::vector<game::DataProblem> problems;
    std::shared_ptr<const ContentData> data;  // set when nothing is wrong

    bool Ok() const { return problems.empty(); }
    // One line per problem, each naming the file, the entry and what is wrong.
    std::string Message() const;
};

// Puts the game's content into an engine: reads and checks every data file of the data
// directory, sets the physics layers, registers every template under its resource path and the
// game scene under its build index. A broken file stops it before anything is made; a stage that
// names a scenery or enemy without a template stops it before the scene is registered. Once per
// engine.
class GameContent {
public:
    static constexpr int c_GameSceneIndex = 0;
    static constexpr const char* c_GameSceneName = "Game";

    static ContentInstallResult Install(engine::Engine& engine, const std::filesystem::path& dataDirectory);

    // Only the content's own files (enemies, player, scenery, weapons), into `data`; for the checks.
    static std::vector<game::DataProblem> ReadContentFiles(const std::filesystem::path& dataDirectory, ContentData& data);
};

}  // namespace content
