// The remote configuration file: ready with its texts, or not ready with the reason logged.
#include "engine/platform/LocalRemoteConfigService.h"
#include "fuzz/FuzzSupport.h"

namespace {
std::filesystem::path g_Folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_Folder = fuzz::StartFileTarget("remote-config");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutInput(g_Folder, engine::LocalRemoteConfigService::c_FileName, data, size);
    engine::LocalRemoteConfigService config(g_Folder);
    const std::string value = config.GetString("debug_v", "fallback");
    fuzz::Expect(config.IsReady() || value == "fallback", "a configuration that is not ready answers the default");
    return 0;
}
