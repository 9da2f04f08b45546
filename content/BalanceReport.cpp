/*
 * Condenses a series of autopilot runs into figures and presents them as a one-line summary or a
 * complete HTML page. BalanceFigures::From does the counting and pooling; Targets, SummaryLine and
 * Html then work from those figures and the settings without going back to the full list of runs.
 * Html calls Targets for its table of goals and hands the pooled values to SvgChart, some of them
 * binned by Histogram first. A figure without data travels as an empty optional, so it reads as
 * "none" or "can't tell" instead of a false zero.
 */
#include "content/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/HeadlessRun.h"
#include "content/SvgChart.h"

namespace content {

namespace {

using BalanceStatistics::Bins;
using BalanceStatistics::Median;

// Takes a fraction, not a percentage: 0.4 gives "40.0 %".
std::string Percent(double share) { return fmt::format("{:.1f} %", share * 100.0); }
std::string Seconds(std::optional<double> value) { return value ? fmt::format("{:.2f} s", *value) : "none"; }

// What the issue asks of stage 1 with no permanent upgrades, 200 runs of the autopilot.
constexpr double c_WinLow = 0.40, c_WinHigh = 0.70;
// Bounds in seconds. The goal texts in Targets spell the same limits out by hand, so a change here
// needs a change there too.
constexpr double c_WonTimeLow = 180.0, c_WonTimeHigh = 300.0;
constexpr double c_FirstLevelLow = 15.0, c_FirstLevelHigh = 30.0;
constexpr double c_GapLow = 20.0, c_GapHigh = 45.0;
// Serves both the verdict in Targets and the orange bars in Html, which keeps the two in step. The
// 60 % in the page's notes is plain text and has to be edited separately.
constexpr double c_WeaponShareMost = 0.60;
// A fraction of all choices shown, not of the offers of that one card. Like the weapon limit, it
// drives both a verdict and the orange bars.
constexpr double c_CardPickLeast = 0.02;

// Both ends count as inside. A missing value gives no verdict rather than a failed one, which Html
// shows as "can't tell".
std::optional<bool> Within(std::optional<double> value, double low, double high) {
    if (!value) return std::nullopt;
    return *value >= low && *value <= high;
}

// Html joins this text in with plain concatenation. If it were moved into a fmt format string,
// each brace would have to be doubled.
const char* c_Style = R"(body{font:15px/1.45 system-ui,sans-serif;margin:24px auto;max-width:720px;color:#1c2430;background:#fbfbf8}
h1{font-size:24px;margin-bottom:4px}h2{font-size:18px;margin-top:32px;border-bottom:1px solid #d5d9de}
table{border-collapse:collapse;margin:8px 0}td,th{overflow-wrap:anywhere;padding:3px 10px;border-bottom:1px solid #e3e6ea;text-align:left}
td.n{text-align:right;font-variant-numeric:tabular-nums}.met{color:#1d7a3a;font-weight:600}.unmet{color:#b3261e;font-weight:600}
.open{color:#6b7280}.note{color:#4b5563;font-size:13px}svg{display:block;margin:6px 0}
svg .grid{stroke:#e3e6ea}svg .tick{font-size:11px;fill:#374151}svg .axis{font-size:12px;fill:#111827}
svg .bar{fill:#2f7fc1}svg .bar.flagged{fill:#d9822b})";

// Escapes both cells itself, so callers pass plain text; markup in a value would show up as
// literal characters.
std::string Row(const std::string& name, const std::string& value) {
    return fmt::format("<tr><th>{}</th><td>{}</td></tr>\n", EscapeHtml(name), EscapeHtml(value));
}

// Columns of the values of one or more lists, binned alike.
// Columns of equal bins. A long tail (a few runs far beyond the rest) would squeeze the others
// into one or two columns, so the bins end at the 95th percentile and the values past it share a
// last column labelled "N+".
std::string Histogram(const std::vector<SvgChart::Series>& lists, const std::string& xTitle, double smallestWidth,
                      const std::string& yTitle = "runs", int wantedBins = 14) {
    // The values of all lists are pooled to fix one set of bins, so that the columns of, say, won
    // and lost runs can be compared side by side. Values that are not finite are left out, as they
    // would break the sorting and the range.
    std::vector<double> pooled;
    for (const auto& list : lists)
        for (double v : list.values)
            if (std::isfinite(v)) pooled.push_back(v);
    if (pooled.empty()) return "<p class=\"note\">No value to draw.</p>\n";
    std::sort(pooled.begin(), pooled.end());
    const double low = pooled.front();
    // The integer sum rounds 95 % of the count up: 200 values give rank 190, so the ten largest do
    // not stretch the bins. Below 20 values the rank equals the count, and the range reaches the
    // largest value.
    const size_t rank = (pooled.size() * 95 + 99) / 100;  // nearest rank, counted from 1
    const double high = pooled[std::max<size_t>(rank, 1) - 1];
    const Bins bins = Bins::Covering({{low, high}}, BalanceStatistics::RoundBinWidth(low, high, wantedBins, smallestWidth));
    // The start of the bin after the last one is the end of the drawn range. The bins may reach
    // past the 95th percentile, so whether a tail exists is decided against this end and not
    // against the percentile.
    const double end = bins.Low(bins.count);
    const bool tail = pooled.back() >= end;
    std::vector<std::string> labels;
    for (int b = 0; b < bins.count; ++b) labels.push_back(fmt::format("{:g}", bins.Low(b)));
    if (tail) labels.push_back(fmt::format("{:g}+", end));
    std::vector<SvgChart::Series> counted;
    // Each list keeps its name and colour while its values are replaced by counts per bin. When
    // there is a tail every series gets the extra count, even a zero, so that its length matches
    // the labels.
    for (const auto& list : lists) {
        SvgChart::Series series{list.name, list.colour, {}};
        for (int count : bins.Tally(list.values)) series.values.push_back(count);
        if (tail)
            series.values.push_back(static_cast<int>(
                std::count_if(list.values.begin(), list.values.end(), [end](double v) { return std::isfinite(v) && v >= end; })));
        counted.push_back(std::move(series));
    }
    return SvgChart::Columns(labels, counted, xTitle + fmt::format(" (bins of {:g}, labelled by their start)", bins.width),
                             yTitle);
}

}  // namespace

// Makes two passes over the runs and then finishes the shares. Victories, defeats and unfinished
// runs add up to played, while runs also includes the failed ones.
BalanceFigures BalanceFigures::From(const std::vector<BalanceRun>& runs) {
    BalanceFigures f;
    f.runs = static_cast<int>(runs.size());
    // Keyed by name, so both tables come out in name order whatever the order of the runs.
    std::map<std::string, WeaponShare> weapons;
    std::map<std::string, CardRate> cards;
    for (const BalanceRun& run : runs) {
        // A failed run is kept whole for the report's table of failures, and nothing else of it
        // enters the figures.
        if (!run.Played()) {
            f.failures.push_back(run);
            continue;
        }
        ++f.played;
        const RunSummary& s = run.summary;
        // Holds the time of each played run, cut-off ones included, so it can be longer than the
        // won and lost lists together.
        f.allTimes.push_back(s.runTime);
        if (s.result == RunSummary::Result::Victory) {
            ++f.victories;
            f.wonTimes.push_back(s.runTime);
        } else if (s.result == RunSummary::Result::Defeat) {
            ++f.defeats;
            f.lostTimes.push_back(s.runTime);
            ++f.deathWaves[s.waves];
        } else {
            ++f.unfinished;
        }
        // Level-ups at 20, 50 and 90 s give a first level-up of 20 and gaps of 30 and 40. A run
        // with a single level-up adds no gap, and one without any adds nothing to either list.
        if (!s.levelUpTimes.empty()) f.firstLevelUps.push_back(s.levelUpTimes.front());
        for (size_t i = 1; i < s.levelUpTimes.size(); ++i) f.levelUpGaps.push_back(s.levelUpTimes[i] - s.levelUpTimes[i - 1]);

        double runDamage = 0.0, leading = 0.0;
        for (const RunSummary::Weapon& weapon : s.weapons) {
            runDamage += weapon.damage;
            leading = std::max(leading, static_cast<double>(weapon.damage));
        }
        f.totalDamage += runDamage;
        // A lone weapon would have a share of 1 by definition and push the median up, so a run
        // needs two weapons to count. The damage test avoids dividing by zero.
        if (s.weapons.size() >= 2 && runDamage > 0.0) f.leadingShares.push_back(leading / runDamage);
        for (const RunSummary::Weapon& weapon : s.weapons) {
            WeaponShare& share = weapons[weapon.name];
            share.name = weapon.name;
            share.damage += weapon.damage;
            // Until the final loop shareWithOthers holds a sum of damage, not a share.
            if (s.weapons.size() >= 2) {
                ++share.runsWithOthers;
                // summed here, divided once every run is in
                share.shareWithOthers += weapon.damage;
            }
        }
        // A choice without a pick still counts as a choice and as an offer of its cards, which
        // lowers the pick rates.
        for (const RunSummary::Choice& choice : s.choices) {
            ++f.choices;
            for (const std::string& name : choice.offered) {
                cards[name].name = name;
                ++cards[name].offered;
            }
            if (!choice.picked.empty()) {
                cards[choice.picked].name = choice.picked;
                ++cards[choice.picked].picked;
            }
        }
    }
    // the damage of all weapons in the runs where each weapon had company
    std::map<std::string, double> companyDamage;
    // Each weapon is credited with the full damage of the runs it shared, the other weapons' part
    // included. The test has to match the one behind runsWithOthers above, or the sums would cover
    // different runs.
    for (const BalanceRun& run : runs) {
        if (!run.Played() || run.summary.weapons.size() < 2) continue;
        double runDamage = 0.0;
        for (const RunSummary::Weapon& weapon : run.summary.weapons) runDamage += weapon.damage;
        for (const RunSummary::Weapon& weapon : run.summary.weapons) companyDamage[weapon.name] += runDamage;
    }
    // The share in company is a ratio of sums, so runs with much damage weigh more. A weapon with
    // 300 of 400 in one run and 100 of 600 in another gets 400 / 1000 = 0.4, not the average of
    // the two shares, which is about 0.46.
    for (auto& [name, share] : weapons) {
        share.share = f.totalDamage > 0.0 ? share.damage / f.totalDamage : 0.0;
        // For a weapon that had no company the lookup creates a zero, and the test below then
        // leaves its share at 0. Readers tell this case apart by runsWithOthers being 0.
        const double company = companyDamage[name];
        share.shareWithOthers = company > 0.0 ? share.shareWithOthers / company : 0.0;
        f.weapons.push_back(share);
    }
    // Weapons with equal damage stay in name order, so the same runs give the same report.
    std::stable_sort(f.weapons.begin(), f.weapons.end(),
                     [](const WeaponShare& a, const WeaponShare& b) { return a.damage > b.damage; });
    for (auto& [name, rate] : cards) f.cards.push_back(rate);
    // With no played run this is 0, the same as when all were lost; Targets checks played to tell
    // the two apart.
    f.winRate = f.played ? static_cast<double>(f.victories) / f.played : 0.0;
    f.winInterval = BalanceStatistics::Wilson(f.victories, f.played);
    return f;
}

// Gives the card's title, or its name when the title is missing or empty. If two cards in the
// figures share a title, both get their name in brackets, so their bars can be told apart.
std::string BalanceReport::CardLabel(const BalanceSettings& settings, const BalanceFigures& f, const std::string& name) {
    // Returns a pointer into settings.cardTitles, so no title is copied; it is good for as long as
    // settings is unchanged.
    auto titleOf = [&](const std::string& card) -> const std::string* {
        auto it = settings.cardTitles.find(card);
        return it == settings.cardTitles.end() || it->second.empty() ? nullptr : &it->second;
    };
    const std::string* title = titleOf(name);
    if (!title) return name;
    for (const auto& other : f.cards)
        if (other.name != name && titleOf(other.name) && *titleOf(other.name) == *title) return *title + " (" + name + ")";
    return *title;
}

// Each entry holds the goal, the measured figure, an optional verdict and a note. Html prints them
// in the order they are added here.
std::vector<BalanceTarget> BalanceReport::Targets(const BalanceSettings& settings, const BalanceFigures& f) {
    std::vector<BalanceTarget> targets;
    // The rate itself is judged, and the interval is there for the reader: 82 wins in 200 runs are
    // 41 % and meet the goal, although the interval reaches below 40 %.
    targets.push_back({"win rate 40 % to 70 %",
                       fmt::format("{} (95 % interval {} to {})", Percent(f.winRate), Percent(f.winInterval.low),
                                   Percent(f.winInterval.high)),
                       f.played ? std::optional<bool>(f.winRate >= c_WinLow && f.winRate <= c_WinHigh) : std::nullopt,
                       ""});
    const auto wonMedian = Median(f.wonTimes);
    std::string wonFigure = "no run won";
    // A median exists only when the list has values, so this test also keeps the minimum and
    // maximum below from being read out of an empty list.
    if (wonMedian)
        wonFigure = fmt::format("median {}, {:.2f} to {:.2f} s", Seconds(wonMedian),
                                *std::min_element(f.wonTimes.begin(), f.wonTimes.end()),
                                *std::max_element(f.wonTimes.begin(), f.wonTimes.end()));
    targets.push_back({"a won run lasts 3 to 5 minutes", wonFigure, Within(wonMedian, c_WonTimeLow, c_WonTimeHigh),
                       "the median of the won runs"});
    const auto first = Median(f.firstLevelUps);
    targets.push_back({"first level-up within 15 to 30 s", "median " + Seconds(first),
                       Within(first, c_FirstLevelLow, c_FirstLevelHigh), "the median over the runs"});
    // Gaps are pooled over the runs, so a run with many level-ups has more say in this median than
    // a short one.
    const auto gap = Median(f.levelUpGaps);
    targets.push_back({"median of 20 to 45 s between level-ups", Seconds(gap), Within(gap, c_GapLow, c_GapHigh),
                       "every gap of every run"});
    // If the largest share keeps within the limit all the others do too, so one weapon decides the
    // goal. On equal shares the one listed first stays, which is the one with more damage overall.
    const BalanceFigures::WeaponShare* top = nullptr;
    for (const auto& weapon : f.weapons)
        if (weapon.runsWithOthers > 0 && (!top || weapon.shareWithOthers > top->shareWithOthers)) top = &weapon;
    targets.push_back({"no weapon above 60 % of the damage where it is owned with another",
                       top ? fmt::format("largest: {} {}", top->name, Percent(top->shareWithOthers))
                           : std::string("no run with two weapons"),
                       top ? std::optional<bool>(top->shareWithOthers <= c_WeaponShareMost) : std::nullopt,
                       "each weapon's damage over the damage of every weapon, in the runs where it had company"});
    // On equal picks the first in name order stays. The list holds just the cards that were
    // offered or picked in the series.
    const BalanceFigures::CardRate* rarest = nullptr;
    for (const auto& card : f.cards)
        if (!rarest || card.picked < rarest->picked) rarest = &card;
    // The same word that Autopilot::ToString gives for PickPolicy::Random. Greedy picks follow
    // leanings, so they would say little about the cards themselves and get no verdict.
    const bool random = settings.policy == "random";
    std::string cardFigure = "no choice";
    if (rarest && f.choices)
        cardFigure = fmt::format("least picked: {} {}", CardLabel(settings, f, rarest->name), Percent(static_cast<double>(rarest->picked) / f.choices));
    // With 200 choices a card picked 3 times comes to 1.5 % and misses the goal, while 4 picks
    // reach 2 % and meet it.
    targets.push_back({"every card picked in at least 2 % of offers (random picks)", cardFigure,
                       random && rarest && f.choices
                           ? std::optional<bool>(static_cast<double>(rarest->picked) / f.choices >= c_CardPickLeast)
                           : std::nullopt,
                       random ? "picks over all choices shown" : "judged only with --policy random"});
    // One series covers one stage, so the comparison cannot be made here and the verdict stays
    // open.
    targets.push_back({"each later stage harder and winnable (above 20 %) with the earlier stages' coins",
                       "stage " + std::to_string(settings.stage) + ": " + Percent(f.winRate), std::nullopt,
                       "compare the reports of each stage"});
    return targets;
}

// The low end of the interval carries no percent sign because the high end supplies it, as in
// "40.0-55.0 %". The run count is the one from the settings, with failed runs mentioned at the
// end.
std::string BalanceReport::SummaryLine(const BalanceSettings& settings, const BalanceFigures& f) {
    std::string line = fmt::format("stage {}, {} runs, policy {}: win rate {} (95 % interval {}-{}), median run time {}, "
                                   "median time between level-ups {}",
                                   settings.stage, settings.runs, settings.policy, Percent(f.winRate),
                                   fmt::format("{:.1f}", f.winInterval.low * 100.0), Percent(f.winInterval.high),
                                   Seconds(Median(f.allTimes)), Seconds(Median(f.levelUpGaps)));
    if (!f.failures.empty()) line += fmt::format(", {} runs failed", f.failures.size());
    return line;
}

// Builds the whole page in one string, with the style and the charts inside it. Names, failure
// texts and other free text must go through EscapeHtml, directly or by way of Row, before they are
// added.
std::string BalanceReport::Html(const BalanceSettings& settings, const BalanceFigures& f) {
    const std::string title = fmt::format("Douse balance: stage {}, {} runs, {} picks", settings.stage, settings.runs,
                                          settings.policy);
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapeHtml(title) +
                       "</title>\n<style>\n" + c_Style + "\n</style>\n</head>\n<body>\n";
    html += "<h1>" + EscapeHtml(title) + "</h1>\n";
    html += "<p class=\"note\">Each run is one headless run of the autopilot with its own seed; runs.jsonl beside this "
            "page holds every run.</p>\n";

    html += "<h2>Arguments</h2>\n<table>\n";
    html += Row("stage", std::to_string(settings.stage));
    html += Row("runs", std::to_string(settings.runs));
    // The last seed is the first plus runs minus one: seed 1 with 200 runs reads "1 to 200". The
    // max keeps a series of 0 runs from showing a last seed below the first.
    html += Row("seeds", fmt::format("{} to {}", settings.seed, settings.seed + static_cast<uint64_t>(std::max(settings.runs, 1) - 1)));
    html += Row("permanent levels", settings.permanent);
    html += Row("card policy", settings.policy);
    html += Row("frames per run at most", settings.frames ? std::to_string(*settings.frames)
                                                       : fmt::format("{} (the runner's own cap)", HeadlessRun::c_MaxFrames));
    html += "</table>\n";

    html += "<h2>Results</h2>\n<table>\n";
    // Counted against the played runs, so failed ones lower neither this nor the win rate.
    html += Row("victories", fmt::format("{} of {} played", f.victories, f.played));
    html += Row("win rate", fmt::format("{} (95 % Wilson interval {} to {})", Percent(f.winRate), Percent(f.winInterval.low),
                                        Percent(f.winInterval.high)));
    html += Row("defeats", std::to_string(f.defeats));
    html += Row("cut off by the frame cap", std::to_string(f.unfinished));
    html += Row("median run time", Seconds(Median(f.allTimes)));
    html += Row("median won run", Seconds(Median(f.wonTimes)));
    html += Row("median lost run", Seconds(Median(f.lostTimes)));
    html += "</table>\n";
    if (!f.failures.empty()) {
        html += "<p class=\"unmet\">Runs that failed (their figures are left out):</p>\n<table>\n<tr><th>run</th><th>seed</th>"
                "<th>what happened</th></tr>\n";
        for (const BalanceRun& run : f.failures)
            html += fmt::format("<tr><td class=\"n\">{}</td><td class=\"n\">{}</td><td>{}</td></tr>\n", run.run, run.seed,
                                EscapeHtml(run.failure));
        html += "</table>\n";
    }

    html += "<h2>Tuning targets</h2>\n";
    // A different stage, permanent levels or fewer than 200 runs bring up this note, but the
    // verdicts in the table are worked out the same way.
    if (!(settings.stage == 1 && settings.noPermanent && settings.runs >= 200))
        html += "<p class=\"note\">The goals are set for stage 1 with no permanent levels over 200 runs; this series is "
                "another, so read them as a guide.</p>\n";
    html += "<table>\n<tr><th>goal</th><th>figure</th><th>met</th></tr>\n";
    for (const BalanceTarget& target : Targets(settings, f)) {
        // The met field has three states. Testing the optional itself asks whether there is a
        // verdict, and the star reads it; mixing them up would show a missed goal as met.
        const char* cls = !target.met ? "open" : (*target.met ? "met" : "unmet");
        const char* word = !target.met ? "can't tell" : (*target.met ? "yes" : "no");
        html += fmt::format("<tr><td>{}{}</td><td>{}</td><td class=\"{}\">{}</td></tr>\n", EscapeHtml(target.goal),
                            target.note.empty() ? "" : "<br><span class=\"note\">" + EscapeHtml(target.note) + "</span>",
                            EscapeHtml(target.figure), cls, word);
    }
    html += "</table>\n";

    html += "<h2>Run times</h2>\n";
    // Runs cut off by the frame cap are in neither list, so the columns can add up to less than
    // the played runs.
    html += Histogram({{"won", "#2f9e5b", f.wonTimes}, {"lost", "#c8553d", f.lostTimes}}, "run time in seconds", 1.0);

    html += "<h2>Level-ups</h2>\n";
    html += fmt::format("<p>First level-up: median {}. Time between level-ups: median {} over {} gaps.</p>\n",
                        EscapeHtml(Seconds(Median(f.firstLevelUps))), EscapeHtml(Seconds(Median(f.levelUpGaps))),
                        f.levelUpGaps.size());
    html += Histogram({{"first level-up", "#6b5bd6", f.firstLevelUps}}, "first level-up, seconds of the run", 1.0);
    // The columns count gaps here, not runs, hence the different title for the axis.
    html += Histogram({{"gap", "#2f7fc1", f.levelUpGaps}}, "seconds between level-ups", 1.0, "gaps");

    html += "<h2>The wave that kills</h2>\n";
    if (f.deathWaves.empty()) {
        html += "<p class=\"note\">No defeat.</p>\n";
    } else {
        std::vector<std::string> labels;
        SvgChart::Series deaths{"defeats", "#c8553d", {}};
        // Walks through each wave from the first to the last defeat, so that waves without one
        // keep an empty column: defeats in waves 3 and 5 give the labels 3, 4 and 5 with a 0 in
        // the middle.
        for (int wave = std::max(1, f.deathWaves.begin()->first); wave <= f.deathWaves.rbegin()->first; ++wave) {
            labels.push_back(std::to_string(wave));
            const auto found = f.deathWaves.find(wave);
            deaths.values.push_back(found == f.deathWaves.end() ? 0 : found->second);
        }
        // The loop starts at wave 1 or later, so defeats before it are put in front as a column
        // "0". If all defeats fell there the loop adds nothing, and this is the one column.
        if (f.deathWaves.begin()->first < 1) {
            labels.insert(labels.begin(), "0");
            deaths.values.insert(deaths.values.begin(), f.deathWaves.begin()->second);
        }
        html += SvgChart::Columns(labels, {deaths}, "wave reached at the fall", "defeats");
    }

    html += "<h2>Damage per weapon</h2>\n";
    html += "<p class=\"note\">The share of all the damage of the series, and (orange above 60 %) the share in the runs "
            "where the weapon was owned with at least one other.</p>\n";
    std::vector<SvgChart::Bar> damage;
    for (const auto& weapon : f.weapons) {
        damage.push_back({weapon.name + " overall", weapon.share, Percent(weapon.share), false});
        // A weapon that had no company gets no second bar, as its 0 would look like a measured
        // share. Exactly 60 % is not marked, in line with the test in Targets.
        if (weapon.runsWithOthers > 0)
            damage.push_back({weapon.name + " with others", weapon.shareWithOthers,
                              fmt::format("{} in {} runs", Percent(weapon.shareWithOthers), weapon.runsWithOthers),
                              weapon.shareWithOthers > c_WeaponShareMost});
    }
    html += damage.empty() ? "<p class=\"note\">No weapon landed a hit.</p>\n" : SvgChart::Bars(damage, 1.0);
    // The median is there only if the list has values, which also makes it valid to read the
    // largest element below.
    if (const auto leading = Median(f.leadingShares))
        html += fmt::format("<p>In the {} runs with two weapons or more, the leading weapon took a median {} of the run's "
                            "damage (at most {}).</p>\n",
                            f.leadingShares.size(), Percent(*leading),
                            Percent(*std::max_element(f.leadingShares.begin(), f.leadingShares.end())));

    html += "<h2>Cards picked</h2>\n";
    html += fmt::format("<p class=\"note\">{} choices. For each card: picked when offered, and picked as a share of all "
                        "choices (orange under 2 %).</p>\n",
                        f.choices);
    // Sorted by the label the reader sees, since name order would look random once titles are
    // shown. The pointers lead into f.cards, which does not change while the page is built.
    std::vector<std::pair<std::string, const BalanceFigures::CardRate*>> byLabel;
    for (const auto& card : f.cards) byLabel.emplace_back(CardLabel(settings, f, card.name), &card);
    std::sort(byLabel.begin(), byLabel.end());
    std::vector<SvgChart::Bar> picks;
    for (const auto& [label, rate] : byLabel) {
        const BalanceFigures::CardRate& card = *rate;
        // The two bars differ in what they divide by: 10 picks from 50 offers in 200 choices are
        // 20 % when offered but 5 % of all choices. Both fall back to 0 when there is nothing to
        // divide by.
        const double whenOffered = card.offered ? static_cast<double>(card.picked) / card.offered : 0.0;
        const double ofAll = f.choices ? static_cast<double>(card.picked) / f.choices : 0.0;
        picks.push_back({label, whenOffered, fmt::format("{} of {} offers: {}", card.picked, card.offered, Percent(whenOffered)),
                         false});
        // Marked under any card policy, whereas Targets gives its verdict for random picks alone,
        // so orange bars can stand beside a "can't tell".
        picks.push_back({"of all choices", ofAll, Percent(ofAll), ofAll < c_CardPickLeast});
    }
    html += picks.empty() ? "<p class=\"note\">No choice was answered.</p>\n" : SvgChart::Bars(picks, 1.0);
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace content
