/*
 * Supplies the real clock as a replaceable function and turns time points into fixed-width UTC
 * text.
 */
#include "engine/platform/WallClock.h"

#include <fmt/format.h>

#include <ctime>

namespace engine {

WallClock SystemWallClock() {
    return [] { return std::chrono::system_clock::now(); };
}

std::string FormatUtcTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down keeps the millisecond part within 0 to 999 before 1970 too: -250 ms becomes
    // second -1 plus 750 ms.
    const auto ms = floor<milliseconds>(time);
    const auto seconds = floor<std::chrono::seconds>(ms);
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds));
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, (ms - seconds).count());
}

}  // namespace engine
