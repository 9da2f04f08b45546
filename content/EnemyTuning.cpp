/*
 * Reads the enemies file into an EnemiesFile and reports what is wrong with it. Each record has a
 * table that ties a key to a member and its allowed range, with conditions that depend on other
 * members of the same record. ReadEnemies fills in an enemy's name and family before its table
 * runs, because those conditions and the default of a patch's monster look at them. Rules that
 * span several enemies are checked by CheckTrailStarts, once the whole map is there. Problems are
 * reported against the entry concerned and reading goes on, so one run can show many of them.
 */
#include "content/EnemyTuning.h"

#include <fmt/format.h>

#include "game/data/FieldTable.h"
#include "game/data/JsonReader.h"

namespace content {

using game::EnemyInfo;
using game::FieldTable;
using game::JsonEntry;
using game::NumberRange;
using EnemyName = EnemyInfo::EnemyName;

namespace {

// Also bounds the model's scale: a body of radius 3 gets a default scale of 3 / 0.5 = 6, exactly
// the upper limit of 2 * c_MaxRadius.
constexpr float c_MaxRadius = 3.0f;
// A patch (or a shot) this large would cover a good part of the stage.
constexpr float c_MaxSmallRadius = 1.5f;

// An unknown word is reported along with the valid ones. A new kind needs a line here, a place in
// that message and a case in AddMovement.
std::optional<MovementKind> ReadMovementKind(const JsonEntry& entry) {
    auto kind = entry.Text();
    if (!kind) return std::nullopt;
    if (*kind == "follow") return MovementKind::Follow;
    if (*kind == "random") return MovementKind::Random;
    if (*kind == "none") return MovementKind::None;
    entry.Report(fmt::format("unknown movement '{}' (one of follow, random, none)", *kind));
    return std::nullopt;
}

bool IsRandomWalk(const MovementTuning& movement) { return movement.kind == MovementKind::Random; }

// A modifier such as OnlyWhen applies to the field just before it. The kind is listed first
// because the conditions of the other two look at it.
FieldTable<MovementTuning> MovementFields() {
    return FieldTable<MovementTuning>()
        .Value("kind", &MovementTuning::kind, ReadMovementKind)
        .Number("change_direction_time", &MovementTuning::changeDirectionTime, NumberRange::Above(0.0f))
        .OnlyWhen(IsRandomWalk)
        .Number("max_distance_from_player", &MovementTuning::maxDistanceFromPlayer, NumberRange::AtLeast(0.0f))
        .OnlyWhen(IsRandomWalk);
}

const FieldTable<TrailTuning>& TrailFields() {
    // Built once, on first use, and kept, since the trail reader in EnemyFields asks for it again
    // for each enemy. The start monster is optional and keeps whatever the caller put in the
    // record beforehand.
    static const auto c_Fields = FieldTable<TrailTuning>()
        .Number("life", &TrailTuning::life, NumberRange::Above(0.0f))
        .Number("damage", &TrailTuning::damage, NumberRange::AtLeast(0.0f))
        .Number("damage_interval", &TrailTuning::damageInterval, NumberRange::Above(0.0f))
        .Number("radius", &TrailTuning::radius, NumberRange::Between(0.05f, c_MaxSmallRadius))
        .Number("delay_to_decay", &TrailTuning::delayToDecay, NumberRange::AtLeast(0.0f))
        // a patch that never burns out would keep the field covered for good
        .Number("decay_factor", &TrailTuning::decayFactor, NumberRange::Above(0.0f))
        .Number("chance_to_start_monster", &TrailTuning::chanceToStartMonster, NumberRange::Between(0.0f, 1.0f))
        .Value("start_monster", &TrailTuning::startMonster, EnemyInfo::Read)
        .Optional()  // its own kind
        .Number("experience", &TrailTuning::experience, NumberRange::AtLeast(0.0f))
        .WholeNumber("coins", &TrailTuning::coins)
        .WholeNumber("target_priority", &TrailTuning::targetPriority);
    return c_Fields;
}

// A shot must move, hence a speed above 0. Blasts, which stand still, are made from BombTuning in
// code and do not pass through this table.
FieldTable<ProjectileTuning> ProjectileFields() {
    return FieldTable<ProjectileTuning>()
        .Number("speed", &ProjectileTuning::speed, NumberRange::Above(0.0f))
        .Number("lifetime", &ProjectileTuning::lifetime, NumberRange::Above(0.0f))
        .Number("damage", &ProjectileTuning::damage, NumberRange::AtLeast(0.0f))
        .Number("radius", &ProjectileTuning::radius, NumberRange::Between(0.05f, c_MaxSmallRadius));
}

// A countdown of 0 is allowed. The blast's lifetime is not, as it is also the time over which the
// fireball swells. Its radius has a limit of its own, well above that of shots and patches.
FieldTable<BombTuning> BombFields() {
    return FieldTable<BombTuning>()
        .Number("countdown", &BombTuning::countdown, NumberRange::Between(0.0f, 30.0f))
        .Number("activation_distance", &BombTuning::activationDistance, NumberRange::Between(0.5f, 20.0f))
        .Number("explosion_radius", &BombTuning::explosionRadius, NumberRange::Between(0.2f, 6.0f))
        .Number("explosion_damage", &BombTuning::explosionDamage, NumberRange::AtLeast(0.0f))
        .Number("explosion_lifetime", &BombTuning::explosionLifetime, NumberRange::Between(0.02f, 5.0f));
}

// These conditions look at the family, which comes from the enemy's name and not from the file, so
// the name alone settles which extra fields apply.
bool IsShooter(const EnemyTuning& enemy) { return enemy.family == EnemyFamily::Shooter; }
bool IsBombCarrier(const EnemyTuning& enemy) { return enemy.family == EnemyFamily::BombCarrier; }
bool LeavesATrail(const EnemyTuning& enemy) {
    return enemy.family == EnemyFamily::Fire || enemy.family == EnemyFamily::Flamering;
}

// The fields of every kind; the record comes with its name and family filled in.
const FieldTable<EnemyTuning>& EnemyFields() {
    // The order matters where one field leans on another: the movement comes before the speed that
    // is checked against it, and the radius before the scale derived from it. With the scale left
    // out, a radius of 0.7 gives 0.7 / 0.5 = 1.4.
    static const auto c_Fields = FieldTable<EnemyTuning>()
        .Number("life", &EnemyTuning::life, NumberRange::Above(0.0f))
        .Object("movement", &EnemyTuning::movement, MovementFields())
        .Number("speed", &EnemyTuning::speed, NumberRange::AtLeast(0.0f))
        .Require([](const EnemyTuning& e) { return e.movement.kind != MovementKind::None || e.speed == 0.0f; },
                 "must be 0 for a monster that does not move")
        .Number("damage", &EnemyTuning::damage, NumberRange::AtLeast(0.0f))
        // a contact that hurts every frame would depend on the frame rate
        .Number("damage_interval", &EnemyTuning::damageInterval, NumberRange::Above(0.0f))
        .Number("experience", &EnemyTuning::experience, NumberRange::AtLeast(0.0f))
        .WholeNumber("coins", &EnemyTuning::coins)
        .Number("radius", &EnemyTuning::radius, NumberRange::Between(0.1f, c_MaxRadius))
        .Number("scale", &EnemyTuning::scale, NumberRange::Between(0.1f, 2.0f * c_MaxRadius))
        .Optional([](EnemyTuning& e) { e.scale = e.radius / 0.5f; })  // the model as large as the body
        .Boolean("boss", &EnemyTuning::boss)
        .WholeNumber("target_priority", &EnemyTuning::targetPriority)
        .Value("color", &EnemyTuning::color, ReadColor)
        .Custom("trail",
                [](const JsonEntry& entry, EnemyTuning& enemy) {
                    // Read into a local record first, so a trail with errors leaves the enemy's
                    // trail unset instead of half filled.
                    TrailTuning trail;
                    // Has to be set before the read: the field is optional, and a patch that names
                    // no monster starts its owner's kind.
                    trail.startMonster = enemy.name;
                    if (!TrailFields().Read(entry, trail)) return false;
                    enemy.trail = trail;
                    return true;
                })
        .OnlyWhen(LeavesATrail)
        // a period, not a frequency; a shooter that never shoots is a plain monster
        .Number("fire_rate", &EnemyTuning::fireRate, NumberRange::Above(0.0f))
        .OnlyWhen(IsShooter)
        .Object("projectile", &EnemyTuning::projectile, ProjectileFields())
        .OnlyWhen(IsShooter)
        .Object("bomb", &EnemyTuning::bomb, BombFields())
        .OnlyWhen(IsBombCarrier);
    return c_Fields;
}

// "enemies": one entry per kind this build has a template for, under the kind's name.
bool ReadEnemies(const JsonEntry& enemies, EnemiesFile& file) {
    // A bad key is reported and skipped, so the remaining entries are still read and checked.
    for (auto& [key, entry] : enemies.Fields()) {
        auto name = EnemyInfo::Parse(key);
        if (!name) {
            entry.Report(fmt::format("unknown enemy '{}'", key));
            continue;
        }
        auto family = EnemiesFile::FamilyOf(*name);
        if (!family) {
            entry.Report("has no template in this build");
            continue;
        }
        EnemyTuning enemy;
        enemy.name = *name;
        enemy.family = *family;
        EnemyFields().Read(entry, enemy);
        // Stored even if some of its fields were wrong; those have been reported, and the kind
        // would otherwise be reported as missing as well.
        file.enemies[*name] = enemy;
    }
    // Without an object here, the loop below would report every kind as missing on top of the real
    // problem.
    if (!enemies.IsObject()) return false;
    for (int i = 0; i < EnemyInfo::c_EnemyNameCount; ++i) {
        const auto name = static_cast<EnemyName>(i);
        // Kinds without a family have no template, so the file need not list them.
        if (EnemiesFile::FamilyOf(name) && !file.enemies.count(name))
            enemies.OptionalField(EnemyInfo::NameOf(name)).Report("is missing");
    }
    return true;
}

// A burnt-out patch may start another monster: it must be one that exists and not a boss, or a
// patch could hold the run open for good.
void CheckTrailStarts(const JsonEntry& root, EnemiesFile& file) {
    // Needs the complete map, since a patch may start a monster whose entry comes later in the
    // file.
    JsonEntry enemies = root.OptionalField("enemies");
    if (!enemies.IsObject()) return;
    for (auto& [key, entry] : enemies.Fields()) {
        auto name = EnemyInfo::Parse(key);
        const EnemyTuning* enemy = name ? file.Find(*name) : nullptr;
        JsonEntry trail = entry.OptionalField("trail");
        // Passes over unknown names and trails that could not be read, which have been reported
        // while reading.
        if (!enemy || !enemy->trail || !trail.IsObject()) continue;
        const EnemyTuning* started = file.Find(enemy->trail->startMonster);
        JsonEntry start = trail.OptionalField("start_monster");
        // Points at start_monster if it is written, else at the trail. A boss whose trail leaves
        // it out would start its own kind, so that report lands on the trail.
        const std::string where = start.Exists() ? start.Path() : trail.Path();
        const std::string startName(EnemyInfo::NameOf(enemy->trail->startMonster));
        if (!started)
            root.Reader().Report(where, fmt::format("starts '{}', which has no entry", startName));
        else if (started->boss)
            root.Reader().Report(where, fmt::format("starts '{}', a boss; a burnt-out patch must not start a boss", startName));
    }
}

}  // namespace

// A missing entry gives no value and no report from here; whether the color is required is up to
// the caller.
std::optional<engine::vec4> ReadColor(const JsonEntry& entry) {
    if (!entry.Exists()) return std::nullopt;
    if (!entry.IsList()) {
        entry.Report("must be a list of 3 or 4 numbers from 0 to 1");
        return std::nullopt;
    }
    std::vector<JsonEntry> parts = entry.Items();
    if (parts.size() != 3 && parts.size() != 4) {
        entry.Report("must be a list of 3 or 4 numbers from 0 to 1");
        return std::nullopt;
    }
    // Starting from all ones makes the color opaque when the fourth part is left out: [1, 0.5, 0]
    // becomes (1, 0.5, 0, 1).
    engine::vec4 color(1.0f);
    bool ok = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto value = parts[i].NumberIn(NumberRange::Between(0.0f, 1.0f));
        // The part is read before this test, so the loop goes on after a bad number and checks the
        // others too.
        ok = ok && value.has_value();
        if (value) color[static_cast<int>(i)] = *value;
    }
    return ok ? std::optional<engine::vec4>(color) : std::nullopt;
}

// Works like ReadColor, but takes exactly three numbers and sets no range, so negative parts are
// accepted.
std::optional<engine::vec3> ReadVector3(const JsonEntry& entry) {
    if (!entry.Exists()) return std::nullopt;
    if (!entry.IsList() || entry.Items().size() != 3) {
        entry.Report("must be a list of 3 numbers");
        return std::nullopt;
    }
    std::vector<JsonEntry> parts = entry.Items();
    engine::vec3 vector(0.0f);
    bool ok = true;
    for (size_t i = 0; i < 3; ++i) {
        auto value = parts[i].Number();
        ok = ok && value.has_value();
        if (value) vector[static_cast<int>(i)] = *value;
    }
    return ok ? std::optional<engine::vec3>(vector) : std::nullopt;
}

// Must be kept in step with AddEnemyBase, which picks the component for the same names. A name
// left out here gives no value, and ReadEnemies then rejects an entry for it.
std::optional<EnemyFamily> EnemiesFile::FamilyOf(EnemyName name) {
    switch (name) {
        case EnemyName::Firespire:
        case EnemyName::Firespire_Fast:
        case EnemyName::Firespire_Brute:
        case EnemyName::Firespire_Boss: return EnemyFamily::Fire;
        case EnemyName::Flamering: return EnemyFamily::Flamering;
        case EnemyName::FirePillar:
        case EnemyName::Sparky:
        case EnemyName::Ember: return EnemyFamily::Shooter;
        case EnemyName::Bombstill:
        case EnemyName::Bombirat: return EnemyFamily::BombCarrier;
    }
    return std::nullopt;
}

// Returns null for a kind without an entry. The pointer leads into the map, so it must not outlive
// this EnemiesFile.
const EnemyTuning* EnemiesFile::Find(EnemyName name) const {
    auto it = enemies.find(name);
    return it == enemies.end() ? nullptr : &it->second;
}

EnemiesFile EnemiesFile::Read(game::JsonReader& reader) {
    // The check comes last because it looks at the enemies read above it. Mind the units:
    // chance_in_front is a percentage from 0 to 100, while a trail's chance_to_start_monster runs
    // from 0 to 1. The coin's rotation speed has no range, so it may be negative.
    static const auto c_Fields = FieldTable<EnemiesFile>()
        .Custom("enemies", ReadEnemies)
        .Object("scorch", &EnemiesFile::scorch,
                FieldTable<ScorchTuning>()
                    .Number("delay_to_decay", &ScorchTuning::delayToDecay, NumberRange::AtLeast(0.0f))
                    .Number("decay_factor", &ScorchTuning::decayFactor, NumberRange::Above(0.0f)))
        .Object("coin", &EnemiesFile::coin,
                FieldTable<CoinTuning>()
                    .Number("pickup_radius", &CoinTuning::pickupRadius, NumberRange::Between(0.1f, 5.0f))
                    .Number("rotation_speed", &CoinTuning::rotationSpeed))
        .Object("spawner", &EnemiesFile::spawner,
                FieldTable<SpawnerTuning>()
                    .Number("distance", &SpawnerTuning::distance, NumberRange::Between(1.0f, 50.0f))
                    .Number("chance_in_front", &SpawnerTuning::chanceInFront, NumberRange::Between(0.0f, 100.0f))
                    .Number("front_offset_max", &SpawnerTuning::frontOffsetMax, NumberRange::AtLeast(0.0f)))
        .Check(CheckTrailStarts);
    // Nothing in the returned record tells whether the file had errors; they are found only in the
    // reports.
    return c_Fields.Read(reader.Root());
}

}  // namespace content
