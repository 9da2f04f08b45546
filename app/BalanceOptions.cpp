/*
 * Turns the command line of `douse balance` into a BalanceOptions, then checks it in later steps
 * against the game data and the disk. ReadBalanceOptions takes the values as text through CLI11
 * and converts them itself, so a refusal can name the option and what it expects. CheckAgainstData
 * needs a BalanceDataFacts and hands the permanent levels on to ReadPermanentLevels, while
 * PrepareOutFolder touches the output folder and belongs at the end. In the functions that answer
 * an optional exit code, an empty answer means go on; in ReadPermanentLevels an empty answer means
 * failure.
 */
#include "app/BalanceOptions.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <limits>
#include <ostream>
#include <thread>

#include "app/Options.h"

namespace app {

namespace {

// These phrases follow the word "expected" in the refusals. The limits in them repeat the numbers
// passed to the checks in ReadBalanceOptions, so a limit has to be changed in both places.
constexpr const char* c_StageExpected = "a stage number from 1 to the number of stages in stages.json";
constexpr const char* c_JobsExpected = "a whole number of worker processes from 1 to 256";
constexpr const char* c_FramesExpected = "a whole number of frames per run from 1 to 2147483647";
constexpr const char* c_TimeoutExpected = "a whole number of seconds per run from 1 to 86400";
constexpr const char* c_PolicyExpected = "greedy or random";
constexpr const char* c_OutExpected = "a folder the report can be written to";
constexpr const char* c_PermanentExpected =
    "none, max, one level for all, or Name=level items separated by commas (PermanentMaxHealth=2,PermanentDamage=1)";

// Goes to DescribeParseError together with the parser's message. It pairs each option with the
// same phrase the later checks use, so an option added to the parser needs its row here too.
constexpr OptionText c_ValueOptions[] = {
    {"--stage", c_StageExpected},     {"--runs", c_RunsExpected},       {"--seed", c_SeedExpected},
    {"--jobs", c_JobsExpected},       {"--frames", c_FramesExpected},   {"--timeout", c_TimeoutExpected},
    {"--policy", c_PolicyExpected},   {"--out", c_OutExpected},         {"--data-dir", c_DataDirExpected},
    {"--log-level", c_LogLevelExpected}, {"--permanent", c_PermanentExpected},
};

// Answers the exit code as an optional, so a check can print its reason and leave its function in
// one return statement.
std::optional<int> Refuse(std::ostream& errors, const std::string& line) {
    errors << "douse balance: " << line << "\n";
    return 2;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Strips spaces and tabs from both ends and keeps those inside: " a b " becomes "a b". Text made
// of nothing else becomes empty, which the callers treat as a missing value.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

int DefaultJobs() {
    // The library may answer 0 when it can't tell the number of cores; one worker is used then.
    // The cap of 256 matches the highest value --jobs accepts.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 256u));
}

}  // namespace

// Parses first, then checks one option after another and stops at the first that fails, so only
// one problem is reported at a time. Values are stored as they pass, which leaves `options` partly
// filled after a refusal.
std::optional<int> ReadBalanceOptions(int argc, const char* const* argv, BalanceOptions& options, std::ostream& out,
                                      std::ostream& errors) {
    CLI::App cli{"Plays a series of seeded headless runs of one stage with the autopilot, each in its own worker "
                 "process, and writes runs.jsonl and report.html",
                 "douse balance"};
    // Unknown arguments are collected instead of making the parser throw, so the check after the
    // parse can word the refusal itself.
    cli.allow_extras();
    // The texts set here are the defaults, and they go through the same checks as typed values.
    // Those left empty are looked at only when their option was given.
    std::string stage, runs, seed = "1", jobs, frames, timeout = "600", policy = "greedy", out_ = "balance", dataDir,
                                 logLevel = "error", permanent = "none";
    CLI::Option* stageOption = cli.add_option("--stage", stage, "The stage to play, from 1 (required)")->type_name("K");
    CLI::Option* runsOption = cli.add_option("--runs", runs, "How many runs (1 to 100000; required)")->type_name("N");
    CLI::Option* seedOption = cli.add_option("--seed", seed, "Seed of run 0; run i plays seed S+i (default 1)")->type_name("S");
    CLI::Option* jobsOption =
        cli.add_option("--jobs", jobs, "Worker processes at once (default: the cores, " + std::to_string(DefaultJobs()) + ")")
            ->type_name("J");
    CLI::Option* permanentOption =
        cli.add_option("--permanent", permanent,
                       "Permanent upgrade levels: none (default), max, one level for all, or Name=level,... "
                       "(PermanentMaxHealth=2,PermanentDamage=1)")
            ->type_name("LEVELS");
    CLI::Option* policyOption =
        cli.add_option("--policy", policy, "How the autopilot picks cards: greedy (default) or random")->type_name("POLICY");
    CLI::Option* outOption = cli.add_option("--out", out_, "Where runs.jsonl and report.html go (default: balance)")->type_name("DIR");
    CLI::Option* dataDirOption =
        cli.add_option("--data-dir", dataDir, "Where the data files are (default: " + DefaultDataDirectory().string() + ")")
            ->type_name("DIR");
    CLI::Option* framesOption = cli.add_option("--frames", frames, "Stop each run after N frames at most")->type_name("N");
    CLI::Option* timeoutOption =
        cli.add_option("--timeout", timeout, "A run's worker that takes longer than this many seconds counts as hung "
                                             "(default 600)")->type_name("SECONDS");
    CLI::Option* logLevelOption =
        cli.add_option("--log-level", logLevel, "The workers' log: error (default), warning or info")->type_name("LEVEL");
    // A repeated option takes its last value instead of being an error: "--runs 5 --runs 10" plays
    // 10 runs.
    for (CLI::Option* option : {stageOption, runsOption, seedOption, jobsOption, permanentOption, policyOption, outOption,
                                dataDirOption, framesOption, timeoutOption, logLevelOption})
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    try {
        // The parser takes argv[0] as the program's name and skips it, so the word "balance" does
        // not end up among the extras.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so this handler has to stand before the
        // general one; otherwise --help would be refused with 2.
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        return Refuse(errors, DescribeParseError(e.what(), c_ValueOptions, "douse balance"));
    }
    if (const auto extras = cli.remaining(); !extras.empty()) {
        const std::string& extra = extras.front();
        // A lone "-" counts as a plain word, so it gets the second message; "--fast" gets the
        // first. Only the first extra is named.
        if (extra.size() > 1 && extra.front() == '-')
            return Refuse(errors, extra + " is not an option of douse balance; see douse balance --help");
        return Refuse(errors, Quoted(extra) + " is not an option; douse balance takes options only (see douse balance --help)");
    }

    std::string problem;
    // Reads `text` as a number from `low` to `high` into `value`. An empty answer means it passed;
    // otherwise the refusal is already printed and `value` keeps what it had.
    const auto whole = [&](CLI::Option* option, const std::string& text, uint64_t low, uint64_t high, const char* expected,
                           uint64_t& value) -> std::optional<int> {
        const auto read = ReadWholeNumber(text, low, high, problem);
        if (!read) return Refuse(errors, option->get_name() + ": " + problem + "; expected " + expected);
        value = *read;
        return std::nullopt;
    };
    // Shared by the checks below that end in an int. Their upper limits all fit an int, so the
    // casts lose nothing.
    uint64_t number = 0;
    if (!*stageOption) return Refuse(errors, "--stage is needed: " + std::string(c_StageExpected));
    // How many stages there are is not known before the data is read, so the only upper limit here
    // is what an int can hold. CheckAgainstData does the rest.
    if (auto refused = whole(stageOption, stage, 1, std::numeric_limits<int>::max(), c_StageExpected, number)) return refused;
    options.stage = static_cast<int>(number);
    if (!*runsOption) return Refuse(errors, "--runs is needed: " + std::string(c_RunsExpected));
    if (auto refused = whole(runsOption, runs, 1, 100000, c_RunsExpected, number)) return refused;
    options.runs = static_cast<int>(number);
    // A seed may use all 64 bits, so it is read straight into its field without passing through an
    // int.
    if (auto refused = whole(seedOption, seed, 0, std::numeric_limits<uint64_t>::max(), c_SeedExpected, options.seed))
        return refused;
    // Run i plays seed + i, so the last run plays seed + runs - 1. The test subtracts from the
    // maximum because the sum itself would wrap around to a small number. With 3 runs the highest
    // accepted seed is 18446744073709551613.
    if (options.seed > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(options.runs - 1))
        return Refuse(errors, "--seed: " + Quoted(seed) + " is out of range: run " + std::to_string(options.runs - 1) +
                                  " would play a seed past 18446744073709551615; expected a smaller seed or fewer runs");
    options.jobs = DefaultJobs();
    if (*jobsOption) {
        if (auto refused = whole(jobsOption, jobs, 1, 256, c_JobsExpected, number)) return refused;
        options.jobs = static_cast<int>(number);
    }
    // Without the option `frames` stays empty, which stands for no cap; there is no number that
    // means the same.
    if (*framesOption) {
        if (auto refused = whole(framesOption, frames, 1, std::numeric_limits<int>::max(), c_FramesExpected, number))
            return refused;
        options.frames = static_cast<int>(number);
    }
    if (auto refused = whole(timeoutOption, timeout, 1, 86400, c_TimeoutExpected, number)) return refused;
    options.timeout = static_cast<int>(number);
    if (policy == "greedy")
        options.policy = content::Autopilot::PickPolicy::Greedy;
    else if (policy == "random")
        options.policy = content::Autopilot::PickPolicy::Random;
    else
        return Refuse(errors, "--policy: " + Quoted(policy) + " is not a policy; expected " + c_PolicyExpected);
    if (!engine::Log::ParseLevel(logLevel, options.logLevel))
        return Refuse(errors, "--log-level: " + Quoted(logLevel) + " is not a log level; expected " + c_LogLevelExpected);
    // Only a blank value is refused here. The names and highest levels come from the data, so the
    // text is kept as typed for ReadPermanentLevels.
    if (Trimmed(permanent).empty())
        return Refuse(errors, "--permanent: the value is empty; expected " + std::string(c_PermanentExpected));
    options.permanent = permanent;
    // Catches an explicit empty name such as --out "". An empty `dataDir` without the option is
    // normal and leads to the default folder below.
    for (const auto& [option, value, expected] :
         {std::tuple{outOption, &out_, c_OutExpected}, std::tuple{dataDirOption, &dataDir, c_DataDirExpected}})
        if (*option && value->empty()) return Refuse(errors, option->get_name() + ": the name is empty; expected " + expected);
    options.out = out_;
    options.dataDirGiven = dataDirOption->count() > 0;
    options.dataDir = options.dataDirGiven ? std::filesystem::path(dataDir) : DefaultDataDirectory();
    std::error_code ec;
    // With the error code a path that can't be examined answers false instead of throwing, so it
    // is refused like a missing folder. The two messages differ because a user who gave no folder
    // has no value to correct.
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        if (options.dataDirGiven)
            return Refuse(errors, "--data-dir: " + Quoted(options.dataDir.string()) + " is not a folder; expected " +
                                      c_DataDirExpected);
        return Refuse(errors, "the game's data files are not beside the program; give their folder with --data-dir DIR");
    }
    return std::nullopt;
}

std::optional<int> PrepareOutFolder(const BalanceOptions& options, std::ostream& errors) {
    std::string reason;
    // RunBalance writes its files only after the last run, so a folder that can't be used has to
    // show here, before any run is played.
    if (!PrepareDirectory(options.out, false, reason))
        return Refuse(errors, "--out: can't use " + Quoted(options.out.string()) + ": " + reason + "; expected " + c_OutExpected);
    return std::nullopt;
}

std::optional<std::vector<std::pair<std::string, int>>> ReadPermanentLevels(const std::string& text,
                                                                             const BalanceDataFacts& facts,
                                                                             std::string& problem) {
    std::vector<std::pair<std::string, int>> levels;
    // Every upgrade starts at level 0 and the items are applied from left to right. `levels` keeps
    // the order of permanentMaxLevels, so one index serves both lists. With A up to 3 and B up to
    // 1, "max,A=1" goes from (0,0) to (3,1) to (1,1).
    for (const auto& [name, max] : facts.permanentMaxLevels) levels.emplace_back(name, 0);
    // Turns one value into a level for one upgrade, where "max" means that upgrade's own highest
    // level. On failure it fills `problem`, so the callers only have to return.
    const auto readLevel = [&](const std::string& value, const std::string& name, int max) -> std::optional<int> {
        if (value == "max") return max;
        std::string why;
        const auto level = ReadWholeNumber(value, 0, std::numeric_limits<int>::max(), why);
        if (!level) {
            problem = (name.empty() ? std::string() : name + ": ") + why;
            return std::nullopt;
        }
        // Compared as signed numbers, so a negative maximum could not turn into a huge unsigned
        // one. The number was limited to an int above, which makes the cast below exact.
        if (static_cast<int64_t>(*level) > max) {
            problem = name + " goes up to level " + std::to_string(max) + ", not " + value;
            return std::nullopt;
        }
        return static_cast<int>(*level);
    };
    size_t begin = 0;
    // The `<=` lets a trailing comma produce one last empty item: in "1," the second pass starts
    // at 2, the size of the text, and is refused. After the last item `begin` is set one past the
    // size, which ends the loop.
    while (begin <= text.size()) {
        const size_t comma = text.find(',', begin);
        const std::string item = Trimmed(text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
        begin = comma == std::string::npos ? text.size() + 1 : comma + 1;
        if (item.empty()) {
            problem = "an empty item between commas";
            return std::nullopt;
        }
        // Clears what earlier items set: "max,none" ends with every level at 0, while "none,A=1"
        // raises only A.
        if (item == "none") {
            for (auto& entry : levels) entry.second = 0;
            continue;
        }
        const size_t equals = item.find('=');
        if (equals == std::string::npos) {
            // one level for every upgrade
            for (size_t i = 0; i < levels.size(); ++i) {
                // The level is held against each upgrade's own maximum, so "2" is refused as soon
                // as one upgrade stops at 1, while "max" fits them all.
                const auto level = readLevel(item, levels[i].first, facts.permanentMaxLevels[i].second);
                if (!level) return std::nullopt;
                levels[i].second = *level;
            }
            continue;
        }
        const std::string name = Trimmed(item.substr(0, equals));
        const std::string value = Trimmed(item.substr(equals + 1));
        // Names have to match exactly, including case. An index equal to the size means no match,
        // and the message then lists the known names in data order.
        size_t index = 0;
        while (index < levels.size() && levels[index].first != name) ++index;
        if (index == levels.size()) {
            std::string known;
            for (const auto& [known_name, max] : facts.permanentMaxLevels) known += (known.empty() ? "" : ", ") + known_name;
            problem = Quoted(name) + " is not a permanent upgrade (they are " + known + ")";
            return std::nullopt;
        }
        const auto level = readLevel(value, name, facts.permanentMaxLevels[index].second);
        if (!level) return std::nullopt;
        levels[index].second = *level;
    }
    return levels;
}

std::optional<int> CheckAgainstData(const BalanceOptions& options, const BalanceDataFacts& facts,
                                    std::vector<std::pair<std::string, int>>& levels, std::ostream& errors) {
    // The stage is at least 1 by now, so data without stages refuses every value.
    if (options.stage > facts.stageCount)
        return Refuse(errors, "--stage: \"" + std::to_string(options.stage) + "\" is out of range: stages.json holds " +
                                  std::to_string(facts.stageCount) + " stages; expected " + c_StageExpected);
    std::string problem;
    const auto read = ReadPermanentLevels(options.permanent, facts, problem);
    if (!read) return Refuse(errors, "--permanent: " + problem + "; expected " + c_PermanentExpected);
    // Written only once the whole text was accepted, so after a refusal the caller's list is
    // unchanged.
    levels = *read;
    return std::nullopt;
}

}  // namespace app
