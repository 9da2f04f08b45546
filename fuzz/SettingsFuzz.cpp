// The stored settings file: a file that loads saves and loads again to the same text; a file that
// doesn't is kept aside exactly as it was, and the settings start empty.
#include "engine/platform/Settings.h"
#include "fuzz/FuzzSupport.h"

namespace {
std::filesystem::path g_Folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_Folder = fuzz::StartFileTarget("settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::PutInput(g_Folder, engine::Settings::c_FileName, data, size);
    engine::Settings settings(g_Folder);
    if (!settings.QuarantinedFile().empty()) {
        fuzz::Expect(fuzz::ReadFile(settings.QuarantinedFile()) == fuzz::Text(data, size), "the broken file is kept as it was");
        fuzz::Expect(!std::filesystem::exists(file), "the broken file is no longer in the way");
        return 0;
    }
    fuzz::Expect(settings.Save(), "loaded settings can be saved");
    const std::string saved = fuzz::ReadFile(file);
    engine::Settings again(g_Folder);
    fuzz::Expect(again.QuarantinedFile().empty(), "saved settings load again");
    fuzz::Expect(again.Save(), "reloaded settings can be saved");
    fuzz::Expect(fuzz::ReadFile(file) == saved, "a save of what was loaded changes nothing");
    return 0;
}
