#include "content/WeaponTuning.h"

#include <fmt/format.h>

#include "content/EnemyTuning.h"
#include "game/data/FieldTable.h"
#include "game/data/JsonReader.h"

namespace content {

using game::FieldTable;
using game::JsonEntry;
using game::NumberRange;
using Priority = game::WeaponTarget::TargetPriority;

namespace {

// A stream of more drops than this costs a good deal each frame for nothing a player sees.
constexpr int c_MaxStreamPoints = 64;

std::optional<Priority> ReadPriority(const JsonEntry& entry) {
    auto name = entry.Text();
    if (!name) return std::nullopt;
    if (*name == "NONE") return Priority::NONE;
    if (*name == "DISTANCE") return Priority::DISTANCE;
    if (*name == "PRIORITY") return Priority::PRIORITY;
    if (*name == "DISTANCE_PRIORITY") return Priority::DISTANCE_PRIORITY;
    entry.Report(fmt::format("unknown priority '{}' (one of NONE, DISTANCE, PRIORITY, DISTANCE_PRIORITY)", *name));
    return std::nullopt;
}

FieldTable<WetFloorTuning> WetFloorFields() {
    return FieldTable<WetFloorTuning>()
        .Number("delay_to_decay", &WetFloorTuning::delayToDecay, NumberRange::AtLeast(0.0f))
        // a mark that never dries would pile up under the stream for good
        .Number("decay_factor", &WetFloorTuning::decayFactor, NumberRange::Above(0.0f))
        .Number("radius", &WetFloorTuning::radius, NumberRange::AboveUpTo(0.0f, 3.0f));
}

FieldTable<WaterHoseTuning> WaterHoseFields() {
    return FieldTable<WaterHoseTuning>()
        .Value("nozzle", &WaterHoseTuning::nozzle, ReadVector3)
        .Require([](const WaterHoseTuning& hose) { return hose.nozzle.y > 0.0f; },
                 "must hold the nozzle above the floor (a height > 0)")
        .Number("target_radius", &WaterHoseTuning::targetRadius, NumberRange::AboveUpTo(0.0f, 30.0f))
        .Value("target_priority", &WaterHoseTuning::targetPriority, ReadPriority)
        .Number("aim_speed", &WaterHoseTuning::aimSpeed, NumberRange::AboveUpTo(0.0f, 1.0f))
        .Boolean("lock_target", &WaterHoseTuning::lockTarget)
        .WholeNumber("stream_points", &WaterHoseTuning::streamPoints, 2)
        .Require([](const WaterHoseTuning& hose) { return hose.streamPoints <= c_MaxStreamPoints; },
                 fmt::format("must be at most {}", c_MaxStreamPoints))
        .Number("arc_height", &WaterHoseTuning::arcHeight, NumberRange::AtLeast(0.0f))
        .Number("splash_interval", &WaterHoseTuning::splashInterval, NumberRange::Above(0.0f))
        .Number("wet_floor_interval", &WaterHoseTuning::wetFloorInterval, NumberRange::Above(0.0f))
        .Number("damage_radius", &WaterHoseTuning::damageRadius, NumberRange::AboveUpTo(0.0f, 5.0f))
        .Object("wet_floor", &WaterHoseTuning::wetFloor, WetFloorFields());
}

}  // namespace

WeaponsFile WeaponsFile::Read(game::JsonReader& reader) {
    static const auto c_Fields = FieldTable<WeaponsFile>().Object("water_hose", &WeaponsFile::waterHose, WaterHoseFields());
    return c_Fields.Read(reader.Root());
}

}  // namespace content
