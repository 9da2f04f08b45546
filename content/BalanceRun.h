#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/RunRecorder.h"

namespace content {

// One run of a balance series as runs.jsonl holds it: its place in the series, its seed, and what
// it came to, or why it came to nothing (the worker that played it crashed, hung or failed).
struct BalanceRun {
    int run = 0;        // from 0
    uint64_t seed = 0;  // the series' seed + run
    std::string failure;  // empty when the run was played
    RunSummary summary;

    bool Played() const { return failure.empty(); }

    // One line of JSON with no line break in it. Times are rounded to the hundredth of a second,
    // damage and coins to the tenth, so the same run always writes the same text.
    std::string ToJsonLine() const;
    // Reads a line ToJsonLine wrote; none (with the reason in `problem`) for anything else.
    static std::optional<BalanceRun> FromJsonLine(const std::string& line, std::string& problem);
};

}  // namespace content
