#include "game/upgrades/UpgradesFile.h"

#include <fmt/format.h>

namespace game {

namespace {

// The levels of one table: each value, checked against its kind and the level before it.
std::optional<float> ReadLevelValue(const JsonEntry& entry, const UpgradesFile::Kind& kind, size_t index,
                                    std::optional<float> previous) {
    std::optional<float> value;
    if (!kind.wholeAmounts)
        value = entry.NumberAtLeast(0.0f);
    else if (auto whole = entry.WholeNumberAtLeast(0))
        value = static_cast<float>(*whole);
    if (!value) return std::nullopt;
    if (index == 0 && kind.isFactor && *value != 1.0f) entry.Report("a factor table starts at 1");
    if (index == 0 && !kind.isFactor && *value != 0.0f) entry.Report("an amount table starts at 0");
    if (previous && *value < *previous) entry.Report("levels must not fall");
    return value;
}

void ReadCommon(const JsonEntry& entry, const UpgradesFile::Kind& kind, UpgradesFile::Upgrade& upgrade) {
    JsonEntry nameEntry = entry.Field("name");
    upgrade.name = nameEntry.Text().value_or("");
    upgrade.namePath = nameEntry.Path();
    upgrade.title = entry.Field("title").Text().value_or("");
    upgrade.icon = entry.Field("icon").Text().value_or("");
    upgrade.unit = entry.Field("unit").Text(true).value_or("");
    JsonEntry percentageEntry = entry.Field("percentage");
    if (auto percentage = percentageEntry.Boolean()) {
        upgrade.percentage = *percentage;
        if (*percentage != kind.isFactor)
            percentageEntry.Report(fmt::format("must be {} for {} (its levels are {})", kind.isFactor ? "true" : "false", kind.key,
                                               kind.isFactor ? "factors" : "amounts"));
    }
}

UpgradesFile::Upgrade ReadRun(const JsonEntry& entry, const UpgradesFile::Kind& kind) {
    UpgradesFile::Upgrade upgrade;
    if (!entry.ExpectObject({"name", "title", "icon", "unit", "percentage", "levels", "draw_weight", "rarity"})) return upgrade;
    ReadCommon(entry, kind, upgrade);
    const std::vector<JsonEntry> levels = entry.Field("levels").Items(1);
    std::optional<float> previous;
    for (size_t i = 0; i < levels.size(); ++i) {
        previous = ReadLevelValue(levels[i], kind, i, previous);
        upgrade.values.push_back(previous.value_or(0.0f));
    }
    upgrade.drawWeight = entry.Field("draw_weight").WholeNumberAtLeast(0).value_or(0);
    JsonEntry rarityEntry = entry.Field("rarity");
    if (auto rarity = rarityEntry.Text()) {
        if (auto parsed = ParseRarityLevel(*rarity))
            upgrade.rarity = *parsed;
        else
            rarityEntry.Report(fmt::format("unknown rarity '{}' (COMMON or RARE)", *rarity));
    }
    return upgrade;
}

UpgradesFile::Upgrade ReadPermanent(const JsonEntry& entry, const UpgradesFile::Kind& kind) {
    UpgradesFile::Upgrade upgrade;
    if (!entry.ExpectObject({"name", "title", "icon", "unit", "percentage", "levels"})) return upgrade;
    ReadCommon(entry, kind, upgrade);
    const std::vector<JsonEntry> levels = entry.Field("levels").Items(1);
    std::optional<float> previous;
    for (size_t i = 0; i < levels.size(); ++i) {
        const JsonEntry& level = levels[i];
        if (!level.ExpectObject({"value", "cost"})) {
            previous.reset();
            upgrade.values.push_back(0.0f);
            upgrade.costs.push_back(0.0f);
            continue;
        }
        previous = ReadLevelValue(level.Field("value"), kind, i, previous);
        upgrade.values.push_back(previous.value_or(0.0f));
        // the first entry is where every player starts; nobody pays for it
        JsonEntry cost = i == 0 ? level.OptionalField("cost") : level.Field("cost");
        upgrade.costs.push_back(cost.NumberAtLeast(0.0f).value_or(0.0f));
    }
    return upgrade;
}

}  // namespace

const std::vector<UpgradesFile::Kind>& UpgradesFile::Kinds() {
    static const std::vector<Kind> c_Kinds = {
        {"movement", true, true, false},      {"health", true, true, false},     {"regeneration", true, false, false},
        {"coins", true, true, false},         {"experience", true, true, false}, {"revive", false, false, true},
        {"bonus_weapons", false, false, true},
    };
    return c_Kinds;
}

const UpgradesFile::Entry* UpgradesFile::Find(std::string_view key) const {
    for (const Entry& entry : entries)
        if (entry.kind && entry.kind->key == key) return &entry;
    return nullptr;
}

UpgradesFile UpgradesFile::Read(JsonReader& reader) {
    UpgradesFile file;
    JsonEntry root = reader.Root();
    if (!root.Exists()) return file;
    if (!root.IsObject()) {
        root.Report("must be an object");
        return file;
    }
    for (const auto& [key, value] : root.Fields()) {
        bool known = false;
        for (const Kind& kind : Kinds()) known = known || key == kind.key;
        if (!known) root.Report(fmt::format("unknown upgrade '{}'", key));
    }
    for (const Kind& kind : Kinds()) {
        JsonEntry entry = root.Field(kind.key);
        if (!entry.Exists()) continue;
        Entry read;
        read.kind = &kind;
        if (kind.hasRun ? entry.ExpectObject({"run", "permanent"}) : entry.ExpectObject({"permanent"})) {
            if (kind.hasRun) read.run = ReadRun(entry.Field("run"), kind);
            read.permanent = ReadPermanent(entry.Field("permanent"), kind);
        }
        file.entries.push_back(std::move(read));
    }
    return file;
}

}  // namespace game
