#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/BalanceRun.h"
#include "content/BalanceStatistics.h"

namespace content {

// What a balance series was asked to play; the report shows it. Nothing in it changes from one
// machine or one day to the next, so the same series writes the same report.
struct BalanceSettings {
    int stage = 1;  // from 1
    int runs = 0;
    uint64_t seed = 1;
    std::string permanent = "none";  // the permanent levels, as "Name=level,..."
    bool noPermanent = true;
    std::string policy = "greedy";
    std::optional<int> frames;  // the cap of frames per run
    std::map<std::string, std::string> cardTitles;  // a card's name in the runs -> the title it shows
};

// The figures of a series, worked out from its runs.
struct BalanceFigures {
    int runs = 0;      // every run of the series
    int played = 0;    // those whose worker sent a run
    int victories = 0;
    int defeats = 0;
    int unfinished = 0;  // cut off by the frame cap
    double winRate = 0.0;  // victories / played
    BalanceStatistics::Interval winInterval;
    std::vector<BalanceRun> failures;

    std::vector<double> wonTimes, lostTimes, allTimes;
    std::vector<double> firstLevelUps;  // run clock of each run's first level-up
    std::vector<double> levelUpGaps;    // between level-ups, every run's pooled
    std::map<int, int> deathWaves;      // wave at the fall -> defeats

    struct WeaponShare {
        std::string name;
        double damage = 0.0;
        double share = 0.0;            // of all weapons' damage over the whole series
        int runsWithOthers = 0;        // runs in which it was owned with at least one other weapon
        double shareWithOthers = 0.0;  // its share of the damage summed over those runs
    };
    std::vector<WeaponShare> weapons;  // by damage, largest first
    // In each run with two weapons or more, the share of the run's damage its leading weapon took.
    std::vector<double> leadingShares;
    double totalDamage = 0.0;

    struct CardRate {
        std::string name;
        int offered = 0;  // choices that showed it
        int picked = 0;
    };
    std::vector<CardRate> cards;  // by name
    int choices = 0;

    static BalanceFigures From(const std::vector<BalanceRun>& runs);
};

// One goal of the tuning and where the series stands.
struct BalanceTarget {
    std::string goal;
    std::string figure;
    std::optional<bool> met;  // none when this series can't tell
    std::string note;
};

class BalanceReport {
public:
    // A card as the player knows it: its title, or its name when the data gave none, or with its
    // name beside it when another card of the series shows the same title.
    static std::string CardLabel(const BalanceSettings& settings, const BalanceFigures& figures, const std::string& name);
    static std::vector<BalanceTarget> Targets(const BalanceSettings& settings, const BalanceFigures& figures);
    // "stage 1, 200 runs, policy greedy: win rate 52.0 % (95 % interval 45.1-58.8 %), median run time
    // 183.40 s, median time between level-ups 31.20 s"
    static std::string SummaryLine(const BalanceSettings& settings, const BalanceFigures& figures);
    // The whole page: inline style and inline SVG only.
    static std::string Html(const BalanceSettings& settings, const BalanceFigures& figures);
};

}  // namespace content
