// The analytics log: the events read from it are written and read back unchanged, and an event
// recorded after whatever the file held is read back after them.
#include "engine/platform/LocalAnalyticsService.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::filesystem::path g_Folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_Folder = fuzz::StartFileTarget("analytics");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::PutInput(g_Folder, engine::LocalAnalyticsService::c_FileName, data, size);
    const auto events = engine::LocalAnalyticsService::ReadFile(file);

    std::string rewritten;
    for (const auto& event : events) rewritten += engine::LocalAnalyticsService::ToJsonLine(event);
    const auto copy = g_Folder / "copy.jsonl";
    fuzz::WriteFile(copy, rewritten);
    fuzz::Expect(engine::LocalAnalyticsService::ReadFile(copy) == events, "events read back as they were written");

    engine::LocalAnalyticsService analytics(g_Folder, fuzz::FixedNow);
    analytics.GameStarted();
    const auto after = engine::LocalAnalyticsService::ReadFile(file);
    fuzz::Expect(after.size() == events.size() + 1 && after.back().kind == engine::AnalyticsEventKind::GameStarted,
                 "a new event follows whatever the file held");
    return 0;
}
