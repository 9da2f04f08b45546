// One data file of the game (DOUSE_FUZZ_FILE) replaced by the input in a copy of the shipped data
// folder, read the way the game reads it at start: every fault is reported, nothing breaks.
#include "content/ContentData.h"
#include "content/GameContent.h"
#include "engine/core/DataAsset.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/GameDataLoader.h"

namespace {

std::filesystem::path g_Folder;

bool IsGameDataFile(std::string_view name) {
    return name == game::GameDataLoader::c_StagesFile || name == game::GameDataLoader::c_ExperienceFile ||
           name == game::GameDataLoader::c_UpgradesFile;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_Folder = fuzz::StartFileTarget("data");
    for (const auto& entry : std::filesystem::directory_iterator(DOUSE_ASSETS_DIR))
        if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), g_Folder / entry.path().filename());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(g_Folder / DOUSE_FUZZ_FILE, fuzz::Text(data, size));
    if (IsGameDataFile(DOUSE_FUZZ_FILE)) {
        engine::AssetRegistry registry;
        const game::GameDataLoadResult result = game::GameDataLoader::Load(g_Folder, registry);
        fuzz::Expect(result.Ok() == (result.data.stages != nullptr), "assets are made exactly when nothing is wrong");
    } else {
        content::ContentData content;
        content::GameContent::ReadContentFiles(g_Folder, content);
    }
    return 0;
}
