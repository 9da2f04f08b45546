// The command line: the input's NUL-separated pieces are the arguments. Every one is taken or
// refused with exit code 2; nothing is made on the disk while reading them.
#include <ostream>
#include <streambuf>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzSupport.h"

namespace {

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces{"douse"};
    std::string_view text = fuzz::Text(data, size);
    while (pieces.size() < 64) {
        const auto end = text.find('\0');
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    std::vector<const char*> argv;
    for (const auto& piece : pieces) argv.push_back(piece.c_str());
    argv.push_back(nullptr);

    NullBuffer nothing;
    std::ostream quiet(&nothing);
    app::Options options;
    const auto exitCode = app::ReadOptions(static_cast<int>(pieces.size()), argv.data(), options, quiet, quiet);
    fuzz::Expect(!exitCode || *exitCode == 0 || *exitCode == 2, "the exit code is 0 (help) or 2 (refused)");
    if (!exitCode) {
        fuzz::Expect(!options.saveDir.empty() && !options.dataDir.empty(), "a taken command line names both folders");
        fuzz::Expect(!options.frames || *options.frames > 0, "a frame count is positive");
    }
    return 0;
}
