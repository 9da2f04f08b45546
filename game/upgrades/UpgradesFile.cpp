/*
 * Turns the upgrades JSON into checked records. Read first reports unknown keys, then walks the
 * fixed list of kinds and, for each one present, builds a field table whose callbacks fill the
 * level values and costs. Each level is checked against the one before it, which the level loops
 * hand along. A rule broken by a readable value is reported on its JSON entry and reading goes on,
 * so one pass can report several. Entries and callbacks point at elements of Kinds(), which
 * therefore must stay in place.
 */
#include "game/upgrades/UpgradesFile.h"

#include <fmt/format.h>

#include "game/data/FieldTable.h"

namespace game {

namespace {

constexpr const char* c_WeaponsKey = "weapons";

// The levels of one table: each value, checked against its kind and the level before it.
std::optional<float> ReadLevelValue(const JsonEntry& entry, const UpgradesFile::Kind& kind, size_t index,
                                    std::optional<float> previous) {
    // Whole amounts are read as integers and then widened, so 2 is stored as 2.0f; other kinds
    // read a float directly.
    std::optional<float> value;
    if (!kind.wholeAmounts)
        value = entry.NumberAtLeast(0.0f);
    else if (auto whole = entry.WholeNumberAtLeast(0))
        value = static_cast<float>(*whole);
    // With no number there is nothing to compare. The callers pass this nullopt on as `previous`,
    // so the following level skips the falling check too.
    if (!value) return std::nullopt;
    if (index == 0 && kind.isFactor && *value != 1.0f) entry.Report("a factor table starts at 1");
    if (index == 0 && !kind.isFactor && *value != 0.0f) entry.Report("an amount table starts at 0");
    // Equal neighbours pass. In 1, 1.2, 1.1 the third is reported but still returned, and becomes
    // the `previous` of a fourth.
    if (previous && *value < *previous) entry.Report("levels must not fall");
    return value;
}

// One entry of a bought upgrade's table: { "value", "cost" }, read knowing where it stands.
struct PermanentLevel {
    // index and previous are inputs set before the fields are read; value and cost are the
    // results.
    size_t index = 0;
    std::optional<float> previous;
    std::optional<float> value;
    float cost = 0.0f;
};

// The callback keeps a reference to `kind`, so the kind must outlive the returned table.
FieldTable<PermanentLevel> PermanentLevelFields(const UpgradesFile::Kind& kind) {
    return FieldTable<PermanentLevel>()
        .Custom("value",
                [&kind](const JsonEntry& entry, PermanentLevel& level) {
                    level.value = ReadLevelValue(entry, kind, level.index, level.previous);
                    return level.value.has_value();
                })
        .Number("cost", &PermanentLevel::cost, NumberRange::AtLeast(0.0f))
        // the first entry is where every player starts; nobody pays for it
        .OptionalWhen([](const PermanentLevel& level) { return level.index == 0; });
}

bool ReadRunLevels(const JsonEntry& entry, const UpgradesFile::Kind& kind, UpgradesFile::Upgrade& upgrade) {
    const std::vector<JsonEntry> levels = entry.Items(1);
    std::optional<float> previous;
    for (size_t i = 0; i < levels.size(); ++i) {
        // `previous` is both the input and the result: it holds the last level when passed in and
        // this level afterwards.
        previous = ReadLevelValue(levels[i], kind, i, previous);
        // An unreadable level still takes its place, as 0, so later values keep their level index.
        upgrade.values.push_back(previous.value_or(0.0f));
    }
    // Only an empty list makes this false; bad single levels have no effect on it.
    return !levels.empty();
}

bool ReadPermanentLevels(const JsonEntry& entry, const UpgradesFile::Kind& kind, UpgradesFile::Upgrade& upgrade) {
    const std::vector<JsonEntry> levels = entry.Items(1);
    const FieldTable<PermanentLevel> fields = PermanentLevelFields(kind);
    std::optional<float> previous;
    for (size_t i = 0; i < levels.size(); ++i) {
        // A fresh record per level, so no value or cost carries over from the level before.
        PermanentLevel level;
        level.index = i;
        level.previous = previous;
        // Needs index and previous already set: the value check uses both, and the rule for
        // leaving out the cost looks at the index.
        fields.Read(levels[i], level);
        previous = level.value;
        upgrade.values.push_back(level.value.value_or(0.0f));
        // Pushed in step with the values, so costs[k] belongs to values[k].
        upgrade.costs.push_back(level.cost);
    }
    return !levels.empty();
}

// The fields a run upgrade and a bought one share.
FieldTable<UpgradesFile::Upgrade> CommonFields(const UpgradesFile::Kind& kind) {
    using Upgrade = UpgradesFile::Upgrade;
    // The percentage flag must agree with the kind: true for "movement", whose levels are factors,
    // and false for "revive", whose levels are amounts.
    return FieldTable<Upgrade>()
        .Text("name", &Upgrade::name)
        .KeepPath(&Upgrade::namePath)
        .Text("title", &Upgrade::title)
        .Text("icon", &Upgrade::icon)
        .Text("unit", &Upgrade::unit, true)
        .Boolean("percentage", &Upgrade::percentage)
        .Require([&kind](const Upgrade& upgrade) { return upgrade.percentage == kind.isFactor; },
                 fmt::format("must be {} for {} (its levels are {})", kind.isFactor ? "true" : "false", kind.key,
                             kind.isFactor ? "factors" : "amounts"));
}

FieldTable<UpgradesFile::Upgrade> RunFields(const UpgradesFile::Kind& kind) {
    using Upgrade = UpgradesFile::Upgrade;
    // Adds what only the level-up draw uses, the weight and the rarity, to the common fields.
    return CommonFields(kind)
        .Custom("levels", [&kind](const JsonEntry& entry, Upgrade& upgrade) { return ReadRunLevels(entry, kind, upgrade); })
        .WholeNumber("draw_weight", &Upgrade::drawWeight)
        .Value("rarity", &Upgrade::rarity, UpgradesFile::ReadRarity);
}

FieldTable<UpgradesFile::Upgrade> PermanentFields(const UpgradesFile::Kind& kind) {
    using Upgrade = UpgradesFile::Upgrade;
    return CommonFields(kind).Custom("levels", [&kind](const JsonEntry& entry, Upgrade& upgrade) {
        return ReadPermanentLevels(entry, kind, upgrade);
    });
}

// A kind's entry: the upgrade taken during a run (for kinds that have one) and the one bought.
FieldTable<UpgradesFile::Entry> EntryFields(const UpgradesFile::Kind& kind) {
    using Entry = UpgradesFile::Entry;
    // The run part applies only to kinds with hasRun, so "projectiles" has just its permanent
    // part.
    return FieldTable<Entry>()
        .Object("run", &Entry::run, RunFields(kind))
        .OnlyWhen([&kind](const Entry&) { return kind.hasRun; })
        .Object("permanent", &Entry::permanent, PermanentFields(kind));
}

}  // namespace

const std::vector<UpgradesFile::Kind>& UpgradesFile::Kinds() {
    // Built once and kept for the whole program, which keeps the addresses held in Entry::kind
    // valid. The flags follow the order of the struct: "regeneration" is taken during a run, is no
    // factor and may have fractions.
    static const std::vector<Kind> c_Kinds = {
        {"movement", true, true, false},      {"health", true, true, false},     {"regeneration", true, false, false},
        {"coins", true, true, false},         {"experience", true, true, false}, {"damage", true, true, false},
        {"attack_speed", true, true, false},  {"range", true, true, false},      {"projectiles", false, false, true},
        {"revive", false, false, true},       {"bonus_weapons", false, false, true},
    };
    return c_Kinds;
}

std::optional<RarityLevel> UpgradesFile::ReadRarity(const JsonEntry& entry) {
    auto rarity = entry.Text();
    // Nothing is reported here for an entry without text; the report below is for text that names
    // no rarity.
    if (!rarity) return std::nullopt;
    auto parsed = ParseRarityLevel(*rarity);
    if (!parsed) entry.Report(fmt::format("unknown rarity '{}' (COMMON or RARE)", *rarity));
    return parsed;
}

// The result points into `entries`, so adding to or removing from that vector can leave it
// dangling. Null means the file had no entry for the key.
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
        // The weapons key is no kind and has to be accepted separately.
        bool known = key == c_WeaponsKey;
        for (const Kind& kind : Kinds()) known = known || key == kind.key;
        if (!known) root.Report(fmt::format("unknown upgrade '{}'", key));
    }
    for (const Kind& kind : Kinds()) {
        JsonEntry entry = root.Field(kind.key);
        // A kind left out of the file gets no record, so `entries` can be shorter than Kinds().
        if (!entry.Exists()) continue;
        Entry read;
        read.kind = &kind;
        EntryFields(kind).Read(entry, read);
        file.entries.push_back(std::move(read));
    }
    // Handed over without an existence check, unlike the kinds above.
    file.weapons = WeaponUpgradesFile::Read(root.Field(c_WeaponsKey));
    return file;
}

}  // namespace game
