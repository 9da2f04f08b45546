/*
 * Turns the weapons part of the upgrade data into checked tables and those tables into registry
 * assets. Read walks one field list per weapon, built from the shared fields, any fixed values of
 * its own and a level list whose entries go through ReadLevels. Problems go to the entry's reader
 * and not into the result, so a caller has to look there before it uses the tables. MakeAssets
 * checks nothing itself: it copies each table into a new asset and stores the pointer in the set.
 */
#include "game/upgrades/WeaponUpgradesFile.h"

#include <fmt/format.h>

#include "engine/core/DataAsset.h"
#include "game/data/FieldTable.h"
#include "game/upgrades/UpgradesFile.h"
#include "game/upgrades/WeaponUpgradeSet.h"

namespace game {

namespace {

using Hose = UpgradeDataWeaponWaterHose::UpgradeItem;
using Sprinkle = UpgradeDataWeaponSprinkler::UpgradeItem;
using Bomb = UpgradeDataWeaponNitrogenBomb::UpgradeItem;
using Wave = UpgradeDataWeaponTsunami::UpgradeItem;
using Fairy = UpgradeDataWeaponOceanFairyFixed::UpgradeItem;
using Shield = UpgradeDataWeaponBubble::UpgradeItem;

// Zero itself is refused here, while c_NotNegative lets it through. ReadLevels uses one field list
// for the whole table, so entry 0, the weapon not yet had, is held to the same ranges as the
// levels that can be taken.
const NumberRange c_Positive = NumberRange::Above(0.0f);
const NumberRange c_NotNegative = NumberRange::AtLeast(0.0f);

// The levels of a table: each entry read with `fields`; a count (jets, bombs, fairies), when the
// weapon has one, is at least 1 from level 1 on and never falls.
template <class Item>
bool ReadLevels(const JsonEntry& entry, std::vector<Item>& levels, const FieldTable<Item>& fields,
                const char* countKey, int Item::*count) {
    const std::vector<JsonEntry> items = entry.Items(2);
    for (size_t i = 0; i < items.size(); ++i) {
        Item level;
        // Whether this entry failed is seen from the reader's problem list: 3 problems before and
        // 4 after means the level did not read.
        const size_t problemsBefore = entry.Reader().Problems().size();
        fields.Read(items[i], level);
        // a level that did not read is reported already; its count says nothing
        const bool read = entry.Reader().Problems().size() == problemsBefore;
        // Weapons without a count pass a null member pointer, and then countKey is not used
        // either.
        if (count && read) {
            const JsonEntry countEntry = items[i].OptionalField(countKey);
            // Entry 0 may have a count of 0, so the minimum starts at index 1. With counts 0, 2, 1
            // the second entry passes both tests and the third passes the minimum but is reported
            // because 1 is below 2. The else keeps it to one count report per entry.
            if (i > 0 && level.*count < 1)
                countEntry.Report("must be at least 1 once the weapon is had");
            else if (!levels.empty() && level.*count < levels.back().*count)
                countEntry.Report("levels must not fall");
        }
        // A level with problems is kept as well, so positions in levels still match the entries of
        // the file and the next count is compared with its direct neighbour.
        levels.push_back(level);
    }
    // Just the number of entries decides the answer: entry 0 alone gives false, while a long
    // enough list with bad levels gives true, its problems being reported already.
    return items.size() >= 2;
}

// What every weapon table has besides its levels and fixed values.
template <class Table>
FieldTable<Table> TableFields() {
    // The cast is needed because rarity is declared in the base Table<Item>: &Table::rarity has
    // the base's member pointer type, and the cast makes it a member pointer of the derived table
    // that this field list is for.
    return FieldTable<Table>()
        .Text("name", &Table::name)
        .KeepPath(&Table::namePath)
        .Text("title", &Table::title)
        .Text("icon", &Table::icon)
        .WholeNumber("draw_weight", &Table::drawWeight)
        .Value("rarity", static_cast<RarityLevel Table::*>(&Table::rarity), UpgradesFile::ReadRarity);
}

// Adds the level list to a weapon's field list. The table comes in as a non-const reference, so
// callers must give it a name first and cannot pass the temporary that TableFields returns; their
// own return then copies the finished list out.
template <class Table, class Item>
FieldTable<Table>& WithLevels(FieldTable<Table>& table, FieldTable<Item> fields, const char* countKey = nullptr,
                              int Item::*count = nullptr) {
    // The lambda runs later, when the table is read, so it takes over the level fields instead of
    // referring to a parameter that is gone by then. countKey stays a bare pointer and must live
    // as long as the list, as the string literals passed here do.
    return table.Custom("levels", [fields = std::move(fields), countKey, count](const JsonEntry& entry, Table& read) {
        return ReadLevels(entry, read.levels, fields, countKey, count);
    });
}

FieldTable<WeaponUpgradesFile::WaterHose> WaterHoseFields() {
    using File = WeaponUpgradesFile::WaterHose;
    auto table = TableFields<File>().Number("range", &File::range, c_Positive);
    // The count appears twice on purpose: once as a field that fills the level, once as the key
    // and member that ReadLevels checks from level to level.
    return WithLevels(table,
                      FieldTable<Hose>()
                          .WholeNumber("projectiles", &Hose::m_Projectiles)
                          .Number("attack_interval", &Hose::m_AttackInterval, c_Positive)
                          .Number("damage", &Hose::m_Damage, c_NotNegative),
                      "projectiles", &Hose::m_Projectiles);
}

FieldTable<WeaponUpgradesFile::Sprinkler> SprinklerFields() {
    using File = WeaponUpgradesFile::Sprinkler;
    auto table = TableFields<File>();
    // Range is a level value here and can change with each step, unlike the hose and the bomb,
    // which have one range for all levels. Without a count key the count check is skipped.
    return WithLevels(table, FieldTable<Sprinkle>()
                                 .Number("attack_interval", &Sprinkle::m_AttackInterval, c_Positive)
                                 .Number("damage", &Sprinkle::m_Damage, c_NotNegative)
                                 .Number("range", &Sprinkle::m_Range, c_Positive));
}

FieldTable<WeaponUpgradesFile::NitrogenBomb> NitrogenBombFields() {
    using File = WeaponUpgradesFile::NitrogenBomb;
    auto table = TableFields<File>()
                     .Number("damage_interval", &File::damageInterval, c_Positive)
                     .Number("slow_effect_duration", &File::slowEffectDuration, c_Positive)
                     .Number("range", &File::range, c_Positive);
    // The slow multiplier is the one level value in these tables with an upper bound.
    return WithLevels(table,
                      FieldTable<Bomb>()
                          .WholeNumber("bombs", &Bomb::m_Bombs)
                          .Number("cooldown", &Bomb::m_Cooldown, c_Positive)
                          .Number("damage", &Bomb::m_Damage, c_NotNegative)
                          .Number("pool_duration", &Bomb::m_PoolDuration, c_Positive)
                          .Number("slow_multiplier", &Bomb::m_SlowMultiplier, NumberRange::Between(0.0f, 1.0f)),
                      "bombs", &Bomb::m_Bombs);
}

FieldTable<WeaponUpgradesFile::Tsunami> TsunamiFields() {
    using File = WeaponUpgradesFile::Tsunami;
    auto table = TableFields<File>();
    return WithLevels(table, FieldTable<Wave>()
                                 .Number("damage", &Wave::m_Damage, c_NotNegative)
                                 .Number("cooldown", &Wave::m_Cooldown, c_Positive));
}

FieldTable<WeaponUpgradesFile::OceanFairy> OceanFairyFields() {
    using File = WeaponUpgradesFile::OceanFairy;
    auto table = TableFields<File>();
    // Of these five values just the fairies are compared with the level before; damage, cooldown
    // and the times may go up or down between levels.
    return WithLevels(table,
                      FieldTable<Fairy>()
                          .WholeNumber("fairies", &Fairy::m_Fairies)
                          .Number("damage_interval", &Fairy::m_DamageInterval, c_Positive)
                          .Number("damage", &Fairy::m_Damage, c_NotNegative)
                          .Number("cooldown", &Fairy::m_Cooldown, c_Positive)
                          .Number("time_attacking", &Fairy::m_TimeAttacking, c_Positive),
                      "fairies", &Fairy::m_Fairies);
}

FieldTable<WeaponUpgradesFile::Bubble> BubbleFields() {
    using File = WeaponUpgradesFile::Bubble;
    auto table = TableFields<File>().Number("explosion_area", &File::explosionArea, c_Positive);
    return WithLevels(table, FieldTable<Shield>()
                                 .Number("hp", &Shield::m_HP, c_NotNegative)
                                 .Number("cooldown", &Shield::m_Cooldown, c_Positive)
                                 .Number("damage", &Shield::m_Damage, c_NotNegative));
}

// Copies what all weapon assets share. A value that belongs to one weapon, such as the hose's
// range, keeps the asset's own default until MakeAssets sets it.
template <class Asset, class Table>
Asset* MakeWeapon(engine::AssetRegistry& registry, const Table& table) {
    auto& made = registry.Create<Asset>(table.name);
    made.m_Title = table.title;
    made.m_IconName = table.icon;
    made.m_ChanceToSort = table.drawWeight;
    made.m_Rarity = table.rarity;
    made.m_Levels = table.levels;
    return &made;
}

}  // namespace

std::vector<UpgradeDataBase*> WeaponUpgradeSet::All() const {
    std::vector<UpgradeDataBase*> all;
    // Turning these pointers into UpgradeDataBase* needs the complete weapon classes, which the
    // set's header merely declares. Null members are skipped, so a set with just hose and bubble
    // gives two entries.
    for (UpgradeDataBase* upgrade : std::initializer_list<UpgradeDataBase*>{
             waterHose, sprinkler, nitrogenBomb, tsunami, oceanFairy, bubble})
        if (upgrade) all.push_back(upgrade);
    return all;
}

std::vector<WeaponUpgradesFile::NameAt> WeaponUpgradesFile::Names() const {
    std::vector<NameAt> names;
    // The tables are different types, hence the generic lambda. A table with an empty name is left
    // out, and a name used by two weapons appears twice, each time with its own path.
    auto add = [&names](const auto& table) {
        if (!table.name.empty()) names.push_back({table.name, table.namePath});
    };
    add(waterHose);
    add(sprinkler);
    add(nitrogenBomb);
    add(tsunami);
    add(oceanFairy);
    add(bubble);
    return names;
}

WeaponUpgradesFile WeaponUpgradesFile::Read(const JsonEntry& entry) {
    // Built at the first call and reused by later ones; the nested weapon lists are part of it.
    static const auto c_Fields = FieldTable<WeaponUpgradesFile>()
        .Object("water_hose", &WeaponUpgradesFile::waterHose, WaterHoseFields())
        .Object("sprinkler", &WeaponUpgradesFile::sprinkler, SprinklerFields())
        .Object("nitrogen_bomb", &WeaponUpgradesFile::nitrogenBomb, NitrogenBombFields())
        .Object("tsunami", &WeaponUpgradesFile::tsunami, TsunamiFields())
        .Object("ocean_fairy", &WeaponUpgradesFile::oceanFairy, OceanFairyFields())
        .Object("bubble", &WeaponUpgradesFile::bubble, BubbleFields());
    return c_Fields.Read(entry);
}

void WeaponUpgradesFile::MakeAssets(engine::AssetRegistry& registry, WeaponUpgradeSet& set) const {
    // Each asset has to be made before its fixed values are set, since they are written through
    // the pointer just stored. Whatever the set pointed to before is overwritten.
    set.waterHose = MakeWeapon<UpgradeDataWeaponWaterHose>(registry, waterHose);
    set.waterHose->m_Range = waterHose.range;
    set.sprinkler = MakeWeapon<UpgradeDataWeaponSprinkler>(registry, sprinkler);
    set.nitrogenBomb = MakeWeapon<UpgradeDataWeaponNitrogenBomb>(registry, nitrogenBomb);
    set.nitrogenBomb->m_DamageInterval = nitrogenBomb.damageInterval;
    set.nitrogenBomb->m_SlowEffectDuration = nitrogenBomb.slowEffectDuration;
    set.nitrogenBomb->m_Range = nitrogenBomb.range;
    set.tsunami = MakeWeapon<UpgradeDataWeaponTsunami>(registry, tsunami);
    set.oceanFairy = MakeWeapon<UpgradeDataWeaponOceanFairyFixed>(registry, oceanFairy);
    set.bubble = MakeWeapon<UpgradeDataWeaponBubble>(registry, bubble);
    set.bubble->m_ExplosionArea = bubble.explosionArea;
}

}  // namespace game
