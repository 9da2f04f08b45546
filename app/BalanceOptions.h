#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Autopilot.h"
#include "engine/core/Log.h"

namespace app {

// `douse balance ...`: a series of seeded headless runs of one stage, played in worker processes.
struct BalanceOptions {
    int stage = 1;  // from 1
    int runs = 0;
    uint64_t seed = 1;
    int jobs = 1;
    std::string permanent;  // as given; read against the data once it is loaded
    content::Autopilot::PickPolicy policy = content::Autopilot::PickPolicy::Greedy;
    std::filesystem::path out = "balance";
    std::filesystem::path dataDir;
    bool dataDirGiven = false;
    std::optional<int> frames;  // a cap of frames per run
    int timeout = 600;          // seconds of wall time a worker may take for one run
    engine::LogLevel logLevel = engine::LogLevel::Error;
};

// Reads `douse balance`'s arguments (argv[0] is "balance"). On a bad value prints one line naming
// the option, the value and what is expected and answers 2; 0 after --help; nullopt to go on.
// The stage and the permanent levels are checked against the data later (CheckAgainstData).
std::optional<int> ReadBalanceOptions(int argc, const char* const* argv, BalanceOptions& options, std::ostream& out,
                                      std::ostream& errors);

// What the data files hold that the options must fit.
struct BalanceDataFacts {
    int stageCount = 0;
    std::vector<std::pair<std::string, int>> permanentMaxLevels;  // name, highest level
    std::map<std::string, std::string> cardTitles;               // a run's card by name -> its title
};

// The permanent levels, one per upgrade of the data in its order, read from `text`: "none", one
// number for all ("2"), "max", or a comma-separated list of those and of Name=level / Name=max,
// later items overriding earlier ones ("1,PermanentRevive=0"). None, with the reason in
// `problem`, for an unknown name, a level above that upgrade's maximum or anything unreadable.
std::optional<std::vector<std::pair<std::string, int>>> ReadPermanentLevels(const std::string& text,
                                                                             const BalanceDataFacts& facts,
                                                                             std::string& problem);

// The stage and the permanent levels against the data; one line on `errors` and 2 when they
// don't fit.
std::optional<int> CheckAgainstData(const BalanceOptions& options, const BalanceDataFacts& facts,
                                    std::vector<std::pair<std::string, int>>& levels, std::ostream& errors);

// Makes the output folder (after every other check, so a refused series leaves nothing behind);
// one line naming --out and 2 when it can't be written to.
std::optional<int> PrepareOutFolder(const BalanceOptions& options, std::ostream& errors);

}  // namespace app
