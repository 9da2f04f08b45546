/*
 * Turns the stages JSON into a StagesFile through nested tables that tie each key to a struct
 * member. Read hands the root to the outermost table, which descends through stages and waves to
 * enemies and bonuses. ReadFactor and CheckWaveFits add the two checks that depend on the game's
 * own limits, and they report to the entry at fault.
 */
#include "game/data/StagesFile.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/data/FieldTable.h"
#include "game/data/GameAssetNames.h"

namespace game {

namespace {

std::string FactorList() {
    std::string list;
    for (const std::string& name : StagesFile::FactorNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Accepts only an exact, case-sensitive match with a known name. For any other text the report
// lists the names that would do.
std::optional<std::string> ReadFactor(const JsonEntry& entry) {
    auto factor = entry.Text();
    if (!factor) return std::nullopt;
    const auto& known = StagesFile::FactorNames();
    if (std::find(known.begin(), known.end(), *factor) != known.end()) return factor;
    entry.Report(fmt::format("unknown factor '{}' (one of {})", *factor, FactorList()));
    return std::nullopt;
}

// Quantities are summed as long long, so large ones can't overflow an int before the comparison.
// Entries of 150 and 50 pass at exactly 200; 150 and 51 are reported. The wave itself is left as
// read.
void CheckWaveFits(const JsonEntry& entry, StagesFile::Wave& wave) {
    long long total = 0;
    for (const EnemyInfo& enemy : wave.enemies) total += enemy.m_Quantity;
    if (total > StagesFile::c_MaxEnemiesPerWave)
        entry.Report(fmt::format("brings {} enemies, more than the {} the game holds at once", total,
                                 StagesFile::c_MaxEnemiesPerWave));
}

// Built once, on the first call, and shared by the numbered waves and the infinity wave, so both
// keep the same rules.
const FieldTable<StagesFile::Wave>& WaveFields() {
    static const auto c_Fields = FieldTable<StagesFile::Wave>()
        .Number("time_to_spawn", &StagesFile::Wave::timeToSpawn, NumberRange::AtLeast(0.0f))
        .List("enemies", &StagesFile::Wave::enemies,
              FieldTable<EnemyInfo>()
                  .Value("enemy", &EnemyInfo::m_Enemy, EnemyInfo::Read)
                  .WholeNumber("quantity", &EnemyInfo::m_Quantity))
        .List("bonuses", &StagesFile::Wave::bonuses,
              FieldTable<StagesFile::Bonus>()
                  .Value("factor", &StagesFile::Bonus::factor, ReadFactor)
                  .Number("amount", &StagesFile::Bonus::amount, NumberRange::AtLeast(0.0f)))
        .Optional()
        .Check(CheckWaveFits);
    return c_Fields;
}

}  // namespace

const std::vector<std::string>& StagesFile::FactorNames() {
    static const std::vector<std::string> c_Names = {GameAssetNames::c_GlobalHPBonus, GameAssetNames::c_GlobalMovementBonus,
                                                     GameAssetNames::c_GlobalDamageBonus};
    return c_Names;
}

StagesFile StagesFile::Read(JsonReader& reader) {
    static const auto c_Fields = FieldTable<StagesFile>().List(
        "stages", &StagesFile::stages,
        FieldTable<Stage>()
            .Text("name", &Stage::name)
            .KeepPath(&Stage::namePath)
            .Text("environment", &Stage::environment)
            .List("waves", &Stage::waves, WaveFields(), 1)
            .Object("infinity_wave", &Stage::infinityWave, WaveFields()),
        1);
    return c_Fields.Read(reader.Root());
}

}  // namespace game
