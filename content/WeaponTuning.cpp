/*
 * Reads the content's own weapon numbers from JSON and sets the bounds they must keep. One table
 * per tuning struct ties the JSON names to the struct's members, each number with a range or a
 * predicate, and WeaponsFile::Read joins these tables under one root table and runs it on the
 * reader's root entry. The defaults live in the structs of the header, not here. The jet, wet-mark
 * and damage-area templates use the hose's numbers as scales, object counts and radii without
 * testing them, so the bounds here are what keeps those in range.
 */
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

// The match is exact and case-sensitive, so "distance" is unknown. An unknown name is reported
// here, while an entry without a text returns at once with no report from this function. A new
// priority needs a line in the chain and a place in the message's list.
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

// BuildWetFloor divides the radius by 0.6 to scale the mark, so the default 0.6 gives scale 1 and
// the upper limit of 3 gives scale 5. A radius of 0 would flatten the mark to nothing.
FieldTable<WetFloorTuning> WetFloorFields() {
    return FieldTable<WetFloorTuning>()
        .Number("delay_to_decay", &WetFloorTuning::delayToDecay, NumberRange::AtLeast(0.0f))
        // a mark that never dries would pile up under the stream for good
        .Number("decay_factor", &WetFloorTuning::decayFactor, NumberRange::Above(0.0f))
        .Number("radius", &WetFloorTuning::radius, NumberRange::AboveUpTo(0.0f, 3.0f));
}

// BuildWaterJet lowers the stream's end by the nozzle's height, which is why that height must be
// above 0. It also creates one scene object per stream point, so the cap bounds the objects of
// each jet. The aim speed is a share of the remaining turn: 0.25 leaves 0.75 of it after one frame
// and about 0.56 after two, 1 turns at once, and 0 would never turn. The damage radius sizes both
// the trigger sphere and the ring drawn around it.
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

// An arm length of 0 is allowed and puts the areas on the firefighter. The turn may be negative,
// which reverses it, or 0, which stops it; the default 120 degrees per second makes a full turn in
// 3 seconds, and the limit of 720 makes two turns a second.
FieldTable<SprinklerTuning> SprinklerFields() {
    return FieldTable<SprinklerTuning>()
        .WholeNumber("arms", &SprinklerTuning::arms, 1)
        .Require([](const SprinklerTuning& sprinkler) { return sprinkler.arms <= 8; }, "must be at most 8")
        .Number("arm_length", &SprinklerTuning::armLength, NumberRange::Between(0.0f, 10.0f))
        .Number("area_radius", &SprinklerTuning::areaRadius, NumberRange::AboveUpTo(0.0f, 5.0f))
        .Number("degrees_per_second", &SprinklerTuning::degreesPerSecond, NumberRange::Between(-720.0f, 720.0f));
}

// A height of 0 is allowed, but the flight must take some time and the pool must have some size.
FieldTable<NitrogenBombTuning> NitrogenBombFields() {
    return FieldTable<NitrogenBombTuning>()
        .Number("max_throwing_range", &NitrogenBombTuning::maxThrowingRange, NumberRange::AboveUpTo(0.0f, 15.0f))
        .Number("travel_duration", &NitrogenBombTuning::travelDuration, NumberRange::AboveUpTo(0.0f, 5.0f))
        .Number("max_height", &NitrogenBombTuning::maxHeight, NumberRange::Between(0.0f, 10.0f))
        .Number("pool_radius", &NitrogenBombTuning::poolRadius, NumberRange::AboveUpTo(0.0f, 3.0f));
}

FieldTable<TidalWaveTuning> TidalWaveFields() {
    return FieldTable<TidalWaveTuning>()
        .Number("duration", &TidalWaveTuning::duration, NumberRange::AboveUpTo(0.0f, 10.0f))
        // the wave starts half a unit wide
        .Number("max_radius", &TidalWaveTuning::maxRadius, NumberRange::AboveUpTo(0.5f, 30.0f));
}

// The cooldown limit may be 0; no rest is shorter than that, so it turns off the early move to the
// next enemy.
FieldTable<FairyTuning> FairyFields() {
    return FieldTable<FairyTuning>()
        .Number("range", &FairyTuning::range, NumberRange::AboveUpTo(0.0f, 30.0f))
        .Number("height", &FairyTuning::height, NumberRange::Between(0.0f, 5.0f))
        .Number("min_cooldown", &FairyTuning::minCooldown, NumberRange::AtLeast(0.0f))
        .Number("strike_radius", &FairyTuning::strikeRadius, NumberRange::AboveUpTo(0.0f, 5.0f));
}

FieldTable<ShieldTuning> ShieldFields() {
    return FieldTable<ShieldTuning>().Number("burst_radius", &ShieldTuning::burstRadius,
                                             NumberRange::AboveUpTo(0.0f, 10.0f));
}

// The damage may be 0 and has no upper limit, unlike the radius.
FieldTable<ReviveTuning> ReviveFields() {
    return FieldTable<ReviveTuning>()
        .Number("blast_radius", &ReviveTuning::blastRadius, NumberRange::AboveUpTo(0.0f, 10.0f))
        .Number("blast_damage", &ReviveTuning::blastDamage, NumberRange::AtLeast(0.0f));
}

}  // namespace

// The table is static, so it is built on the first call and reused by later ones. Each Optional()
// belongs to the Object() just before it, so the order of the chain matters: water_hose has none
// and must be in the file. A new weapon needs its own Object() line here besides its member in
// WeaponsFile.
WeaponsFile WeaponsFile::Read(game::JsonReader& reader) {
    // the weapons after the hose may be left out: their numbers then stay as the game sets them
    static const auto c_Fields = FieldTable<WeaponsFile>()
                                     .Object("water_hose", &WeaponsFile::waterHose, WaterHoseFields())
                                     .Object("sprinkler", &WeaponsFile::sprinkler, SprinklerFields())
                                     .Optional()
                                     .Object("nitrogen_bomb", &WeaponsFile::nitrogenBomb, NitrogenBombFields())
                                     .Optional()
                                     .Object("tidal_wave", &WeaponsFile::tidalWave, TidalWaveFields())
                                     .Optional()
                                     .Object("fairies", &WeaponsFile::fairies, FairyFields())
                                     .Optional()
                                     .Object("shield", &WeaponsFile::shield, ShieldFields())
                                     .Optional()
                                     .Object("revive", &WeaponsFile::revive, ReviveFields())
                                     .Optional();
    return c_Fields.Read(reader.Root());
}

}  // namespace content
