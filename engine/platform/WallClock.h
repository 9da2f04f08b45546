#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine {

// The wall-clock time of the device, as the outside services see it. Services take one so that
// tests can set the date and time.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

WallClock SystemWallClock();

// "2024-03-04T19:30:00.250Z": UTC, to the millisecond.
std::string FormatUtcTimestamp(std::chrono::system_clock::time_point time);

}  // namespace engine
