// The device identifier file: a well-formed identifier is kept; anything else is kept aside as it
// was and a new identifier is made and stored.
#include "engine/platform/LocalAppInfo.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::filesystem::path g_Folder;

// Cuts blanks and line ends from both ends; text of nothing else gives an empty string. For "
// ab\n" the first kept index is 1 and the last 2, so 2 characters remain.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_Folder = fuzz::StartFileTarget("device-id");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::PutInput(g_Folder, engine::LocalAppInfo::c_DeviceIdFileName, data, size);
    engine::LocalAppInfo info(g_Folder, "1.0");
    const std::string id = info.DeviceId();
    fuzz::Expect(engine::LocalAppInfo::IsWellFormedDeviceId(id), "the identifier is well formed");
    // The input is trimmed before judging it, so an identifier followed by a newline counts as
    // stored and must come back without it.
    if (engine::LocalAppInfo::IsWellFormedDeviceId(Trimmed(fuzz::Text(data, size)))) {
        fuzz::Expect(id == Trimmed(fuzz::Text(data, size)), "a stored identifier is kept");
        return 0;
    }
    fuzz::Expect(fuzz::ReadFile(file) == id + "\n", "a new identifier is stored");
    bool kept = false;
    // The name of the kept copy isn't assumed: any other file in the folder with exactly the
    // input's bytes will do.
    for (const auto& entry : std::filesystem::directory_iterator(g_Folder))
        kept = kept || (entry.path() != file && fuzz::ReadFile(entry.path()) == fuzz::Text(data, size));
    fuzz::Expect(kept, "the broken file is kept as it was");
    return 0;
}
