/*
 * Counts the moments reached by writes across the process and kills it at the one chosen through
 * the environment.
 */
#include "engine/platform/WriteKillPoint.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

// The whole text must be a positive number: "12" gives 12, while "12x", "-3" or an overflowing
// number gives 0, which turns the kill off.
long long TargetMoment() {
    const char* text = std::getenv(WriteKillPoint::c_Variable);
    if (!text) return 0;
    long long value = 0;
    const char* end = text + std::strlen(text);
    auto [rest, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && rest == end && value > 0 ? value : 0;
}

}  // namespace

void WriteKillPoint::Reach(const std::filesystem::path& file, const char* moment) {
    static const long long target = TargetMoment();
    static std::atomic<long long> reached{0};
    if (target == 0 || ++reached != target) return;
    const std::string line = "douse: killed inside the write of " + file.filename().string() + " (" + moment + ")\n";
    // Written directly, since SIGKILL would discard a line still waiting in a stdio buffer.
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::kill(::getpid(), SIGKILL);
}

}  // namespace engine
