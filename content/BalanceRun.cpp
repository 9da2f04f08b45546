/*
 * Turns one run of a series into a line of JSON and reads it back. Writer and reader share the key
 * names, so a key renamed in one must be renamed in the other, or the reader reports it as
 * missing. A run that wasn't played takes a short form of run, seed, stage, result and error, and
 * the reader leaves the rest of its summary at the defaults. Writing rounds times, damage and
 * coins, so a run read back holds the rounded figures.
 */
#include "content/BalanceRun.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// Divided, not multiplied by the step, so the answer is the double nearest the rounded decimal and
// prints as that decimal ("83.07", never "83.07000000000001").
double Rounded(double value, double perUnit) {
    // NaN and infinity have no form in JSON: the library would write null, and the reader would
    // then throw on asking for a number.
    if (!std::isfinite(value)) return 0.0;
    return std::round(value * perUnit) / perUnit;
}
double Hundredths(double value) { return Rounded(value, 100.0); }
double Tenths(double value) { return Rounded(value, 10.0); }

// Compares with the texts ToString writes, so the wording lives in one place. Any other word
// counts as Unfinished and raises no error; "failed" is dealt with before this is called.
RunSummary::Result ResultNamed(const std::string& name) {
    if (name == RunSummary::ToString(RunSummary::Result::Victory)) return RunSummary::Result::Victory;
    if (name == RunSummary::ToString(RunSummary::Result::Defeat)) return RunSummary::Result::Defeat;
    return RunSummary::Result::Unfinished;
}

}  // namespace

std::string BalanceRun::ToJsonLine() const {
    Json object;
    object["run"] = run;
    object["seed"] = seed;
    object["stage"] = summary.stage;
    // The stage is written above this test because the reader asks for it in both forms.
    if (!Played()) {
        object["result"] = "failed";
        object["error"] = failure;
        // An indent of -1 keeps everything on one line, and line breaks inside the error text are
        // escaped. With `replace`, bytes that aren't valid UTF-8 become the replacement character;
        // the default handler would throw.
        return object.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    const RunSummary& s = summary;
    object["result"] = RunSummary::ToString(s.result);
    object["time"] = Hundredths(s.runTime);
    object["waves"] = s.waves;
    // the wave that was on when the firefighter fell; none when it did not
    object["death_wave"] = s.result == RunSummary::Result::Defeat ? Json(s.waves) : Json(nullptr);
    object["kills"] = s.kills;
    object["fire_kills"] = s.fireKills;
    object["coins"] = Tenths(s.coinsGained);
    object["level"] = s.level;
    object["damage"] = Tenths(s.damage);
    object["rescued"] = s.rescued;
    object["buildings"] = s.buildingsRescued;
    object["buildings_total"] = s.buildings;
    Json levelUps = Json::array();
    // Each float widens to double first: 83.07f is about 83.0699997, which becomes 8307 and then
    // 83.07.
    for (float time : s.levelUpTimes) levelUps.push_back(Hundredths(time));
    object["level_ups"] = std::move(levelUps);
    Json weapons = Json::array();
    for (const RunSummary::Weapon& weapon : s.weapons)
        weapons.push_back(Json{{"name", weapon.name}, {"level", weapon.level}, {"damage", Tenths(weapon.damage)},
                               {"kills", weapon.kills}});
    object["weapons"] = std::move(weapons);
    Json choices = Json::array();
    for (const RunSummary::Choice& choice : s.choices)
        choices.push_back(Json{{"time", Hundredths(choice.time)}, {"offered", choice.offered}, {"picked", choice.picked}});
    object["choices"] = std::move(choices);
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A missing key, a wrong type and broken JSON all throw a Json::exception, so one catch covers
// them and the half-filled entry is dropped. `problem` is written only then.
std::optional<BalanceRun> BalanceRun::FromJsonLine(const std::string& line, std::string& problem) {
    try {
        const Json object = Json::parse(line);
        BalanceRun entry;
        entry.run = object.at("run").get<int>();
        entry.seed = object.at("seed").get<uint64_t>();
        entry.summary.stage = object.at("stage").get<int>();
        const std::string result = object.at("result").get<std::string>();
        if (result == "failed") {
            entry.failure = object.at("error").get<std::string>();
            // Played() looks only at whether `failure` is empty, so an empty error would turn a
            // failed run into a played one.
            if (entry.failure.empty()) entry.failure = "failed";
            return entry;
        }
        RunSummary& s = entry.summary;
        s.result = ResultNamed(result);
        s.runTime = object.at("time").get<float>();
        s.waves = object.at("waves").get<int>();
        s.kills = object.at("kills").get<int>();
        s.fireKills = object.at("fire_kills").get<int>();
        s.coinsGained = object.at("coins").get<float>();
        s.level = object.at("level").get<int>();
        s.damage = object.at("damage").get<float>();
        s.rescued = object.at("rescued").get<int>();
        s.buildingsRescued = object.at("buildings").get<int>();
        s.buildings = object.at("buildings_total").get<int>();
        s.levelUpTimes = object.at("level_ups").get<std::vector<float>>();
        // The braces fill the fields by position, so their order has to follow RunSummary::Weapon;
        // the choices below work the same way.
        for (const Json& weapon : object.at("weapons"))
            s.weapons.push_back({weapon.at("name").get<std::string>(), weapon.at("level").get<int>(),
                                 weapon.at("damage").get<float>(), weapon.at("kills").get<int>()});
        for (const Json& choice : object.at("choices"))
            s.choices.push_back({choice.at("time").get<float>(), choice.at("offered").get<std::vector<std::string>>(),
                                 choice.at("picked").get<std::string>()});
        return entry;
    } catch (const Json::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

}  // namespace content
