/*
 * Turns a data directory into a playable engine in two stages. The data files are first read into
 * one ContentData, and the stage ends early with a list of problems if something is wrong.
 * Templates, services and the game scene are then registered from that same object, which stays
 * shared so that the scene can be built from it later. The caller tells success from failure by
 * the problem list in the result.
 */
#include "content/GameContent.h"

#include "content/GameScene.h"
#include "content/PhysicsLayers.h"
#include "content/Templates.h"
#include "content/ui/ChoiceScreen.h"
#include "content/ui/MenuScreen.h"
#include "content/ui/UpgradeIcons.h"
#include "engine/core/Engine.h"
#include "game/data/GameDataLoader.h"
#include "game/data/JsonReader.h"
#include "game/ServiceStartup.h"

namespace content {

namespace {

// A file that can't be read leaves `file` as it was. The reader's problems are copied after
// File::Read, so that whatever it records while parsing is carried over as well as a failed read.
template <class File>
void ReadInto(const std::filesystem::path& directory, const char* fileName, File& file,
              std::vector<game::DataProblem>& problems) {
    game::JsonReader reader(game::GameDataLoader::DisplayName(directory, fileName));
    if (reader.ReadFile(directory / fileName)) file = File::Read(reader);
    problems.insert(problems.end(), reader.Problems().begin(), reader.Problems().end());
}

}  // namespace

std::string ContentInstallResult::Message() const {
    std::string message;
    for (const game::DataProblem& problem : problems) {
        // The separator goes in front of a message once there is text, so two messages are joined
        // by one newline and an empty list gives an empty string.
        if (!message.empty()) message += '\n';
        message += problem.Message();
    }
    return message;
}

std::vector<game::DataProblem> GameContent::ReadContentFiles(const std::filesystem::path& dataDirectory, ContentData& data) {
    std::vector<game::DataProblem> problems;
    ReadInto(dataDirectory, EnemiesFile::c_FileName, data.enemies, problems);
    ReadInto(dataDirectory, PlayerTuning::c_FileName, data.player, problems);
    ReadInto(dataDirectory, SceneryFile::c_FileName, data.scenery, problems);
    ReadInto(dataDirectory, WeaponsFile::c_FileName, data.weapons, problems);
    return problems;
}

ContentInstallResult GameContent::Install(engine::Engine& engine, const std::filesystem::path& dataDirectory) {
    ContentInstallResult result;
    auto data = std::make_shared<ContentData>();
    data->directory = dataDirectory;

    // the content's own files first: a broken one must leave the asset registry untouched too
    result.problems = ReadContentFiles(dataDirectory, *data);
    if (!result.Ok()) return result;
    game::GameDataLoadResult loaded = game::GameDataLoader::Load(dataDirectory, engine.Assets());
    if (!loaded.Ok()) {
        // The list is known to be empty here, so replacing it loses nothing.
        result.problems = std::move(loaded.problems);
        return result;
    }
    // Set before the templates are registered, because they receive this same object.
    data->game = loaded.data;

    PhysicsLayers::Configure();
    engine::Resources& resources = engine.GetResources();
    RegisterEffectTemplates(resources, data);
    RegisterEnemyTemplates(resources, data);
    RegisterSceneryTemplates(resources, data);
    RegisterWeaponTemplates(resources, data);
    ChoiceScreen::RegisterTemplates(resources);
    MenuScreen::RegisterTemplates(resources);
    UpgradeIcons::Register(resources);
    // Has to follow the registrations, since it compares the game data with what `resources` now
    // holds. A problem found here leaves the layers and templates in place, but `data` in the
    // result stays null.
    result.problems = game::GameDataLoader::CheckTemplates(data->game, resources, dataDirectory);
    const std::vector<game::DataProblem> icons = UpgradeIcons::Check(data->game, resources, dataDirectory);
    result.problems.insert(result.problems.end(), icons.begin(), icons.end());
    if (!result.Ok()) return result;

    std::shared_ptr<const ContentData> shared = data;
    game::ServiceStartup::Install(engine);
    // The lambda holds its own shared pointer, so the data lives as long as the registered
    // builder, even if the caller drops the result.
    engine.RegisterScene(c_GameSceneIndex, c_GameSceneName, [shared](engine::Scene& scene) { BuildGameScene(scene, *shared); });
    result.data = shared;
    return result;
}

}  // namespace content
