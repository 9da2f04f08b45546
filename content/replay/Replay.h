#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"

namespace content {

// One engine frame as a run played it: its duration and the input that reached the engine.
struct ReplayFrame {
    float duration = 0.0f;
    engine::InputFeed feed;     // after every provider, as the frame sampled it
    bool touchPointer = false;  // the UI's pointer kind (touch or mouse) during the frame
    uint32_t applicationPauses = 0;  // times the application was paused (and came back) before it

    bool operator==(const ReplayFrame& other) const;
};

// One run, from the scene load that began it to its end: what it started from and every frame.
// It is written as text, one line per value and one line per frame (or run of equal frames),
// with every float as the hex of its bits so a replay gives back exactly the numbers recorded;
// the last line is a checksum over everything above it.
struct Replay {
    static constexpr int c_FormatVersion = 1;
    static constexpr const char* c_Magic = "douse replay";
    // Two hours at 60 frames per second: a longer recording stops there.
    static constexpr size_t c_MaxFrames = 2 * 60 * 60 * 60;
    static constexpr size_t c_MaxFileBytes = 32u << 20;
    static constexpr size_t c_MaxSettings = 4096;
    static constexpr size_t c_MaxTextBytes = 4096;

    std::string gameVersion;
    uint64_t seed = 0;  // the engine's seed, for the player to read; the random state decides
    int stage = 1;      // counted from 1, as the summary line says it
    engine::Settings::Entries settings;  // the stored settings when the run began
    // The shared variable assets then (whole numbers and flags as ints, floats): an earlier run
    // of the same process leaves its values in them.
    engine::Settings::Entries variables;
    engine::Random::State random{};
    engine::FrameClockState clock;
    std::vector<ReplayFrame> frames;
    std::string summary;  // the summary line the run ended with

    std::string ToText() const;
};

// What is wrong with a file that is not a replay this game can play.
enum class ReplayProblem { None, Unreadable, TooLarge, NotAReplay, OtherFormatVersion, CutShort, Edited, Damaged };

struct ReplayReadResult {
    std::optional<Replay> replay;
    ReplayProblem problem = ReplayProblem::None;
    std::string message;  // names the file's fault in a player's words

    bool Ok() const { return replay.has_value(); }
};

class ReplayReader {
public:
    static ReplayReadResult Parse(std::string_view text);
    // Reads a regular file of at most Replay::c_MaxFileBytes. The file's content never names
    // another file.
    static ReplayReadResult ReadFile(const std::filesystem::path& path);
};

// FNV-1a, 64 bits: the replay's checksum.
uint64_t ReplayChecksum(std::string_view text);

}  // namespace content
