#include "game/data/StagesFile.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/data/GameAssetNames.h"

namespace game {

namespace {

std::string FactorList() {
    std::string list;
    for (const std::string& name : StagesFile::FactorNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

StagesFile::Wave ReadWave(const JsonEntry& entry) {
    StagesFile::Wave wave;
    if (!entry.ExpectObject({"time_to_spawn", "enemies", "bonuses"})) return wave;
    wave.timeToSpawn = entry.Field("time_to_spawn").NumberAtLeast(0.0f).value_or(0.0f);

    long long total = 0;
    for (const JsonEntry& item : entry.Field("enemies").Items()) {
        if (!item.ExpectObject({"enemy", "quantity"})) continue;
        EnemyInfo enemy;
        JsonEntry nameEntry = item.Field("enemy");
        if (auto name = nameEntry.Text()) {
            if (auto parsed = EnemyInfo::Parse(*name))
                enemy.m_Enemy = *parsed;
            else
                nameEntry.Report(fmt::format("unknown enemy '{}'", *name));
        }
        enemy.m_Quantity = item.Field("quantity").WholeNumberAtLeast(0).value_or(0);
        total += enemy.m_Quantity;
        wave.enemies.push_back(enemy);
    }
    if (total > StagesFile::c_MaxEnemiesPerWave)
        entry.Report(fmt::format("brings {} enemies, more than the {} the game holds at once", total,
                                 StagesFile::c_MaxEnemiesPerWave));

    JsonEntry bonuses = entry.OptionalField("bonuses");
    for (const JsonEntry& item : bonuses.Items()) {
        if (!item.ExpectObject({"factor", "amount"})) continue;
        StagesFile::Bonus bonus;
        JsonEntry factorEntry = item.Field("factor");
        if (auto factor = factorEntry.Text()) {
            const auto& known = StagesFile::FactorNames();
            if (std::find(known.begin(), known.end(), *factor) != known.end())
                bonus.factor = *factor;
            else
                factorEntry.Report(fmt::format("unknown factor '{}' (one of {})", *factor, FactorList()));
        }
        bonus.amount = item.Field("amount").NumberAtLeast(0.0f).value_or(0.0f);
        wave.bonuses.push_back(bonus);
    }
    return wave;
}

}  // namespace

const std::vector<std::string>& StagesFile::FactorNames() {
    static const std::vector<std::string> c_Names = {GameAssetNames::c_GlobalHPBonus, GameAssetNames::c_GlobalMovementBonus,
                                                     GameAssetNames::c_GlobalDamageBonus};
    return c_Names;
}

StagesFile StagesFile::Read(JsonReader& reader) {
    StagesFile file;
    JsonEntry root = reader.Root();
    if (!root.ExpectObject({"stages"})) return file;
    for (const JsonEntry& entry : root.Field("stages").Items(1)) {
        if (!entry.ExpectObject({"name", "environment", "waves", "infinity_wave"})) continue;
        Stage stage;
        JsonEntry nameEntry = entry.Field("name");
        stage.name = nameEntry.Text().value_or("");
        stage.namePath = nameEntry.Path();
        stage.environment = entry.Field("environment").Text().value_or("");
        for (const JsonEntry& wave : entry.Field("waves").Items(1)) stage.waves.push_back(ReadWave(wave));
        stage.infinityWave = ReadWave(entry.Field("infinity_wave"));
        file.stages.push_back(std::move(stage));
    }
    return file;
}

}  // namespace game
