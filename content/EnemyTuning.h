#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/MathUtils.h"
#include "game/data/DataProblem.h"
#include "game/data/EnemyInfo.h"

namespace game {
class JsonEntry;
class JsonReader;
}  // namespace game

namespace content {

// Which code an enemy's name stands for.
enum class EnemyFamily { Fire, Flamering, Shooter, BombCarrier };

enum class MovementKind { Follow, Random, None };

struct MovementTuning {
    MovementKind kind = MovementKind::Follow;
    float changeDirectionTime = 0.0f;     // random walkers only
    float maxDistanceFromPlayer = 0.0f;   // random walkers only; 0: no limit
};

// The burning patches a fire monster leaves behind.
struct TrailTuning {
    float life = 1.0f;
    float damage = 0.0f;
    float damageInterval = 1.0f;
    float radius = 0.4f;
    float delayToDecay = 0.0f;
    float decayFactor = 1.0f;
    float chanceToStartMonster = 0.0f;
    game::EnemyInfo::EnemyName startMonster = game::EnemyInfo::EnemyName::Firespire;
    float experience = 0.0f;
    int coins = 0;
    int targetPriority = 1;  // how strongly weapons prefer it; a larger number pulls it forward
};

struct ProjectileTuning {
    float speed = 5.0f;
    float lifetime = 5.0f;
    float damage = 0.0f;
    float radius = 0.25f;
};

// The bomb a carrier lights when the firefighter comes near, and its blast.
struct BombTuning {
    float countdown = 3.0f;
    float activationDistance = 3.0f;
    float explosionRadius = 1.5f;
    float explosionDamage = 20.0f;
    float explosionLifetime = 0.2f;  // how long the blast can hurt
};

struct EnemyTuning {
    game::EnemyInfo::EnemyName name = game::EnemyInfo::EnemyName::Firespire;
    EnemyFamily family = EnemyFamily::Fire;
    float life = 1.0f;
    float speed = 0.0f;
    MovementTuning movement;
    float damage = 0.0f;
    float damageInterval = 1.0f;
    float experience = 0.0f;
    int coins = 0;
    float radius = 0.5f;
    float scale = 1.0f;  // size of the model
    bool boss = false;
    int targetPriority = 1;  // how strongly weapons prefer it; a larger number pulls it forward
    engine::vec4 color{1.0f};
    std::optional<TrailTuning> trail;            // fire families
    float fireRate = 0.0f;                       // shooters
    std::optional<ProjectileTuning> projectile;  // shooters
    std::optional<BombTuning> bomb;              // bomb carriers
};

struct ScorchTuning {
    float delayToDecay = 4.0f;
    float decayFactor = 0.5f;
};

struct CoinTuning {
    float pickupRadius = 1.0f;
    float rotationSpeed = 180.0f;
};

// Where the spawner places the monsters of a wave.
struct SpawnerTuning {
    float distance = 7.0f;           // from the firefighter
    float chanceInFront = 0.0f;      // percent, while the firefighter runs
    float frontOffsetMax = 2.0f;     // scatter of a placement ahead
};

// assets/enemies.json: every enemy kind, the scorch marks, the coins and
// where the spawner places the monsters.
struct EnemiesFile {
    static constexpr const char* c_FileName = "enemies.json";

    std::map<game::EnemyInfo::EnemyName, EnemyTuning> enemies;
    ScorchTuning scorch;
    CoinTuning coin;
    SpawnerTuning spawner;

    // The family of each kind this build has a template for.
    static std::optional<EnemyFamily> FamilyOf(game::EnemyInfo::EnemyName name);

    static EnemiesFile Read(game::JsonReader& reader);
    const EnemyTuning* Find(game::EnemyInfo::EnemyName name) const;
};

// Reads [r, g, b] or [r, g, b, a] with every part in 0..1.
std::optional<engine::vec4> ReadColor(const game::JsonEntry& entry);
// Reads [x, y, z].
std::optional<engine::vec3> ReadVector3(const game::JsonEntry& entry);

}  // namespace content
