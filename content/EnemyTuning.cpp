#include "content/EnemyTuning.h"

#include <fmt/format.h>

#include "game/data/JsonReader.h"

namespace content {

using game::EnemyInfo;
using game::JsonEntry;
using EnemyName = EnemyInfo::EnemyName;

namespace {

constexpr float c_MaxRadius = 3.0f;
// A patch (or a shot) this large would cover a good part of the stage.
constexpr float c_MaxSmallRadius = 1.5f;

std::optional<float> NumberIn(const JsonEntry& entry, float min, float max) {
    if (!entry.Exists()) return std::nullopt;
    auto number = entry.Number();
    if (number && (*number < min || *number > max)) {
        entry.Report(fmt::format("must be a number from {} to {}", min, max));
        return std::nullopt;
    }
    return number;
}

MovementTuning ReadMovement(const JsonEntry& entry) {
    MovementTuning movement;
    if (!entry.Exists()) return movement;
    if (!entry.IsObject()) {
        entry.Report("must be an object");
        return movement;
    }
    JsonEntry kindEntry = entry.Field("kind");
    const std::string kind = kindEntry.Text().value_or("");
    if (kind == "follow") {
        movement.kind = MovementKind::Follow;
        entry.ExpectObject({"kind"});
    } else if (kind == "none") {
        movement.kind = MovementKind::None;
        entry.ExpectObject({"kind"});
    } else if (kind == "random") {
        movement.kind = MovementKind::Random;
        entry.ExpectObject({"kind", "change_direction_time", "max_distance_from_player"});
        movement.changeDirectionTime = entry.Field("change_direction_time").NumberAbove(0.0f).value_or(1.0f);
        movement.maxDistanceFromPlayer = entry.Field("max_distance_from_player").NumberAtLeast(0.0f).value_or(0.0f);
    } else if (!kind.empty()) {
        kindEntry.Report(fmt::format("unknown movement '{}' (one of follow, random, none)", kind));
    }
    return movement;
}

std::optional<EnemyName> ReadEnemyName(const JsonEntry& entry) {
    auto text = entry.Text();
    if (!text) return std::nullopt;
    auto name = EnemyInfo::Parse(*text);
    if (!name) entry.Report(fmt::format("unknown enemy '{}'", *text));
    return name;
}

TrailTuning ReadTrail(const JsonEntry& entry, EnemyName owner) {
    TrailTuning trail;
    trail.startMonster = owner;
    if (!entry.ExpectObject({"life", "damage", "damage_interval", "radius", "delay_to_decay", "decay_factor",
                             "chance_to_start_monster", "start_monster", "experience", "coins"}))
        return trail;
    trail.life = entry.Field("life").NumberAbove(0.0f).value_or(1.0f);
    trail.damage = entry.Field("damage").NumberAtLeast(0.0f).value_or(0.0f);
    trail.damageInterval = entry.Field("damage_interval").NumberAbove(0.0f).value_or(1.0f);
    trail.radius = NumberIn(entry.Field("radius"), 0.05f, c_MaxSmallRadius).value_or(0.4f);
    trail.delayToDecay = entry.Field("delay_to_decay").NumberAtLeast(0.0f).value_or(0.0f);
    // a patch that never burns out would keep the field covered for good
    trail.decayFactor = entry.Field("decay_factor").NumberAbove(0.0f).value_or(1.0f);
    trail.chanceToStartMonster = NumberIn(entry.Field("chance_to_start_monster"), 0.0f, 1.0f).value_or(0.0f);
    if (JsonEntry start = entry.OptionalField("start_monster"); start.Exists())
        trail.startMonster = ReadEnemyName(start).value_or(owner);
    trail.experience = entry.Field("experience").NumberAtLeast(0.0f).value_or(0.0f);
    trail.coins = entry.Field("coins").WholeNumberAtLeast(0).value_or(0);
    return trail;
}

ProjectileTuning ReadProjectile(const JsonEntry& entry) {
    ProjectileTuning projectile;
    if (!entry.ExpectObject({"speed", "lifetime", "damage", "radius"})) return projectile;
    projectile.speed = entry.Field("speed").NumberAbove(0.0f).value_or(5.0f);
    projectile.lifetime = entry.Field("lifetime").NumberAbove(0.0f).value_or(5.0f);
    projectile.damage = entry.Field("damage").NumberAtLeast(0.0f).value_or(0.0f);
    projectile.radius = NumberIn(entry.Field("radius"), 0.05f, c_MaxSmallRadius).value_or(0.25f);
    return projectile;
}

EnemyTuning ReadEnemy(const JsonEntry& entry, EnemyName name, EnemyFamily family) {
    EnemyTuning enemy;
    enemy.name = name;
    enemy.family = family;
    const bool shooter = family == EnemyFamily::Shooter;
    const bool ok = shooter ? entry.ExpectObject({"life", "speed", "movement", "damage", "damage_interval", "experience",
                                                  "coins", "radius", "scale", "boss", "color", "fire_rate", "projectile"})
                            : entry.ExpectObject({"life", "speed", "movement", "damage", "damage_interval", "experience",
                                                  "coins", "radius", "scale", "boss", "color", "trail"});
    if (!ok) return enemy;
    enemy.life = entry.Field("life").NumberAbove(0.0f).value_or(1.0f);
    JsonEntry speedEntry = entry.Field("speed");
    enemy.speed = speedEntry.NumberAtLeast(0.0f).value_or(0.0f);
    enemy.movement = ReadMovement(entry.Field("movement"));
    if (enemy.movement.kind == MovementKind::None && enemy.speed != 0.0f)
        speedEntry.Report("must be 0 for a monster that does not move");
    enemy.damage = entry.Field("damage").NumberAtLeast(0.0f).value_or(0.0f);
    // a contact that hurts every frame would depend on the frame rate
    enemy.damageInterval = entry.Field("damage_interval").NumberAbove(0.0f).value_or(1.0f);
    enemy.experience = entry.Field("experience").NumberAtLeast(0.0f).value_or(0.0f);
    enemy.coins = entry.Field("coins").WholeNumberAtLeast(0).value_or(0);
    enemy.radius = NumberIn(entry.Field("radius"), 0.1f, c_MaxRadius).value_or(0.5f);
    enemy.scale = enemy.radius / 0.5f;
    if (JsonEntry scale = entry.OptionalField("scale"); scale.Exists())
        enemy.scale = NumberIn(scale, 0.1f, 2.0f * c_MaxRadius).value_or(enemy.scale);
    enemy.boss = entry.Field("boss").Boolean().value_or(false);
    enemy.color = ReadColor(entry.Field("color")).value_or(engine::vec4(1.0f));
    if (shooter) {
        // a period, not a frequency; a shooter that never shoots is a plain monster
        enemy.fireRate = entry.Field("fire_rate").NumberAbove(0.0f).value_or(1.0f);
        enemy.projectile = ReadProjectile(entry.Field("projectile"));
    } else {
        enemy.trail = ReadTrail(entry.Field("trail"), name);
    }
    return enemy;
}

}  // namespace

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
    engine::vec4 color(1.0f);
    bool ok = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto value = NumberIn(parts[i], 0.0f, 1.0f);
        ok = ok && value.has_value();
        if (value) color[static_cast<int>(i)] = *value;
    }
    return ok ? std::optional<engine::vec4>(color) : std::nullopt;
}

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
        case EnemyName::Bombirat: return std::nullopt;
    }
    return std::nullopt;
}

const EnemyTuning* EnemiesFile::Find(EnemyName name) const {
    auto it = enemies.find(name);
    return it == enemies.end() ? nullptr : &it->second;
}

EnemiesFile EnemiesFile::Read(game::JsonReader& reader) {
    EnemiesFile file;
    JsonEntry root = reader.Root();
    if (!root.ExpectObject({"enemies", "scorch", "coin", "spawner"})) return file;

    JsonEntry enemies = root.Field("enemies");
    for (auto& [key, entry] : enemies.Fields()) {
        auto name = EnemyInfo::Parse(key);
        if (!name) {
            entry.Report(fmt::format("unknown enemy '{}'", key));
            continue;
        }
        auto family = FamilyOf(*name);
        if (!family) {
            entry.Report("bomb carriers have no template in this build");
            continue;
        }
        file.enemies[*name] = ReadEnemy(entry, *name, *family);
    }
    if (enemies.IsObject()) {
        for (int i = 0; i < EnemyInfo::c_EnemyNameCount; ++i) {
            const auto name = static_cast<EnemyName>(i);
            if (FamilyOf(name) && !file.enemies.count(name)) enemies.OptionalField(EnemyInfo::NameOf(name)).Report("is missing");
        }
    }
    // a burnt-out patch may start another monster: it must be one that exists and not a boss,
    // or a patch could hold the run open for good
    for (auto& [key, entry] : enemies.IsObject() ? enemies.Fields() : decltype(enemies.Fields()){}) {
        auto name = EnemyInfo::Parse(key);
        const EnemyTuning* enemy = name ? file.Find(*name) : nullptr;
        JsonEntry trail = entry.OptionalField("trail");
        if (!enemy || !enemy->trail || !trail.IsObject()) continue;
        const EnemyTuning* started = file.Find(enemy->trail->startMonster);
        JsonEntry start = trail.OptionalField("start_monster");
        const std::string where = start.Exists() ? start.Path() : trail.Path();
        const std::string startName(EnemyInfo::NameOf(enemy->trail->startMonster));
        if (!started)
            reader.Report(where, fmt::format("starts '{}', which has no entry", startName));
        else if (started->boss)
            reader.Report(where, fmt::format("starts '{}', a boss; a burnt-out patch must not start a boss", startName));
    }

    JsonEntry scorch = root.Field("scorch");
    if (scorch.ExpectObject({"delay_to_decay", "decay_factor"})) {
        file.scorch.delayToDecay = scorch.Field("delay_to_decay").NumberAtLeast(0.0f).value_or(4.0f);
        file.scorch.decayFactor = scorch.Field("decay_factor").NumberAbove(0.0f).value_or(0.5f);
    }
    JsonEntry coin = root.Field("coin");
    if (coin.ExpectObject({"pickup_radius", "rotation_speed"})) {
        file.coin.pickupRadius = NumberIn(coin.Field("pickup_radius"), 0.1f, 5.0f).value_or(1.0f);
        file.coin.rotationSpeed = coin.Field("rotation_speed").Number().value_or(180.0f);
    }
    JsonEntry spawner = root.Field("spawner");
    if (spawner.ExpectObject({"distance", "chance_in_front", "front_offset_max"})) {
        file.spawner.distance = NumberIn(spawner.Field("distance"), 1.0f, 50.0f).value_or(7.0f);
        file.spawner.chanceInFront = NumberIn(spawner.Field("chance_in_front"), 0.0f, 100.0f).value_or(0.0f);
        file.spawner.frontOffsetMax = spawner.Field("front_offset_max").NumberAtLeast(0.0f).value_or(2.0f);
    }
    return file;
}

}  // namespace content
