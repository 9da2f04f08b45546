// The analytics log: the events read from it are written and read back unchanged, and an event
// recorded after whatever the file held is read back after them.
#include "engine/core/Log.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::filesystem::path g_Folder;

std::chrono::system_clock::time_point Now() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000000));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    g_Folder = fuzz::MakeScratchFolder("analytics");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Clear(g_Folder);
    const auto file = g_Folder / engine::LocalAnalyticsService::c_FileName;
    fuzz::WriteFile(file, fuzz::Text(data, size));
    const auto events = engine::LocalAnalyticsService::ReadFile(file);

    std::string rewritten;
    for (const auto& event : events) rewritten += engine::LocalAnalyticsService::ToJsonLine(event);
    const auto copy = g_Folder / "copy.jsonl";
    fuzz::WriteFile(copy, rewritten);
    fuzz::Expect(engine::LocalAnalyticsService::ReadFile(copy) == events, "events read back as they were written");

    engine::LocalAnalyticsService analytics(g_Folder, Now);
    analytics.GameStarted();
    const auto after = engine::LocalAnalyticsService::ReadFile(file);
    fuzz::Expect(after.size() == events.size() + 1 && after.back().kind == engine::AnalyticsEventKind::GameStarted,
                 "a new event follows whatever the file held");
    return 0;
}
