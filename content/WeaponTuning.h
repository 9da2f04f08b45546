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

// assets/weapons.json: the content's own numbers of the water weapons (the per-level values are
// the upgrade tables of upgrades.json).
struct WeaponsFile {
    static constexpr const char* c_FileName = "weapons.json";

    WaterHoseTuning waterHose;

    static WeaponsFile Read(game::JsonReader& reader);
};

}  // namespace content
