#pragma once

#include "engine/math/MathUtils.h"
#include "game/weapons/WeaponTarget.h"

namespace game {
class JsonReader;
}

namespace content {

// A mark left on the floor that dries away.
struct WetFloorTuning {
    float delayToDecay = 0.8f;  // seconds before it starts to dry
    float decayFactor = 1.5f;   // opacity lost per second then
    float radius = 0.6f;
};

// The water hose as the firefighter carries it, in world units.
struct WaterHoseTuning {
    engine::vec3 nozzle{0.3f, 1.0f, 0.35f};  // on the firefighter: the nozzle's place
    float targetRadius = 5.5f;               // enemies inside this are aimed at
    game::WeaponTarget::TargetPriority targetPriority = game::WeaponTarget::TargetPriority::DISTANCE_PRIORITY;
    float aimSpeed = 0.25f;  // share of the remaining turn per frame
    bool lockTarget = true;
    int streamPoints = 14;    // drops that carry each stream
    float arcHeight = 0.6f;   // over the straight line, at the middle of the stream
    float splashInterval = 0.1f;
    float wetFloorInterval = 0.2f;
    float damageRadius = 0.9f;  // of the area where the water lands
    WetFloorTuning wetFloor;
};

// The sprinkler: arms that turn around the firefighter, each spraying an area at its end.
struct SprinklerTuning {
    int arms = 2;
    float armLength = 1.6f;            // from the firefighter to an area's centre
    float areaRadius = 1.0f;          // of each area at the table's range factor 1
    float degreesPerSecond = 120.0f;  // the turn, clockwise seen from above
};

// The frost-bomb thrower and its bombs.
struct NitrogenBombTuning {
    float maxThrowingRange = 3.0f;  // bombs land no farther than this
    float travelDuration = 0.8f;    // seconds in the air
    float maxHeight = 2.5f;         // of the flight's top
    float poolRadius = 0.4f;        // of the frost pool per unit of the table's range
};

// The tidal wave.
struct TidalWaveTuning {
    float duration = 1.6f;   // seconds from rising to its widest
    float maxRadius = 6.0f;  // the ring's radius at its widest
};

// The fairy companions.
struct FairyTuning {
    float range = 5.0f;          // the reach in which they find enemies
    float height = 1.3f;         // of their ring over the floor
    float minCooldown = 0.6f;    // a fairy with less rest than this goes on to the next enemy
    float strikeRadius = 0.8f;   // of a strike's burst
};

// The bubble shield's burst and the revive's blast.
struct ShieldTuning {
    float burstRadius = 2.0f;  // at the table's explosion area 1
};

struct ReviveTuning {
    float blastRadius = 3.0f;
    float blastDamage = 40.0f;
};

// assets/weapons.json: the content's own numbers of the water weapons (the per-level values are
// the upgrade tables of upgrades.json).
struct WeaponsFile {
    static constexpr const char* c_FileName = "weapons.json";

    WaterHoseTuning waterHose;
    SprinklerTuning sprinkler;
    NitrogenBombTuning nitrogenBomb;
    TidalWaveTuning tidalWave;
    FairyTuning fairies;
    ShieldTuning shield;
    ReviveTuning revive;

    static WeaponsFile Read(game::JsonReader& reader);
};

}  // namespace content
