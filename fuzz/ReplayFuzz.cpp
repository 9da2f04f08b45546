// The replay reader. Each input is read as it is, and once more with its last line made the right
// checksum over the rest, so the fuzzer gets past the checksum into the lines below it. A replay
// that is read is written again to the same text; every other input is refused with a message.
#include <fmt/format.h>

#include "content/replay/Replay.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Check(std::string_view text) {
    const content::ReplayReadResult read = content::ReplayReader::Parse(text);
    if (!read.Ok()) {
        fuzz::Expect(read.problem != content::ReplayProblem::None && !read.message.empty(), "a refusal says why");
        return;
    }
    const std::string written = read.replay->ToText();
    const content::ReplayReadResult again = content::ReplayReader::Parse(written);
    fuzz::Expect(again.Ok(), "a replay that was read, written again, is read again");
    fuzz::Expect(again.Ok() && again.replay->ToText() == written, "and written once more it is the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Text(data, size));
    Check(text);
    const size_t last = text.rfind("checksum ");
    std::string body = text.substr(0, last == std::string::npos ? text.size() : last);
    if (!body.empty() && body.back() != '\n') body += '\n';
    Check(body + fmt::format("checksum {:016x}\n", content::ReplayChecksum(body)));
    return 0;
}
