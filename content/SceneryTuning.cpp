/*
 * Reads the sceneries from JSON into a SceneryFile by means of one nested table of fields: the
 * file holds sceneries, and each scenery holds its buildings. The table ties a key to the member
 * it fills and to the limits of its value, with ReadSize and ReadPoint handling the lists of two
 * numbers. Two checks follow for rules that no single field can decide: one compares names across
 * sceneries, the other compares building positions with the size of their scenery. Both report
 * through the reader with the path of the offending entry.
 */
#include "content/SceneryTuning.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "content/EnemyTuning.h"
#include "game/data/FieldTable.h"
#include "game/data/JsonReader.h"

namespace content {

using game::FieldTable;
using game::JsonEntry;
using game::NumberRange;

namespace {

// The monsters come 7 units from the firefighter; a smaller stage would leave no room to run.
constexpr float c_MinSide = 10.0f;
// Also bounds the coordinates in ReadPoint, which may run from -400 to 400; the tighter limit that
// depends on the scenery's size is left to CheckBuildingsInside.
constexpr float c_MaxSide = 400.0f;

// [x, z], each side within the bounds.
std::optional<engine::vec2> ReadSize(const JsonEntry& entry) {
    // An entry that is not a list becomes an empty vector, so a wrong type and a wrong length end
    // in the same report.
    std::vector<JsonEntry> sides = entry.IsList() ? entry.Items() : std::vector<JsonEntry>{};
    if (sides.size() != 2) {
        entry.Report("must be a list of 2 numbers (x and z)");
        return std::nullopt;
    }
    engine::vec2 size;
    bool ok = true;
    // A bad first number does not stop the loop, so the second is checked as well; a size is
    // returned only when both are good.
    for (int i = 0; i < 2; ++i) {
        auto side = sides[i].NumberIn(NumberRange::Between(c_MinSide, c_MaxSide));
        ok = ok && side.has_value();
        if (side) size[i] = *side;
    }
    return ok ? std::optional<engine::vec2>(size) : std::nullopt;
}

// A building's footprint is this wide and deep; its centre stays this far inside the walls.
constexpr float c_BuildingHalfSide = 2.0f;
// WholeNumber is given only a lower limit in the table, so these two upper limits are applied by a
// Require after each count.
constexpr int c_MaxFires = 8;
constexpr int c_MaxCivilians = 6;

// Works like ReadSize, but takes negative numbers too, since positions are measured from the
// middle of the ground.
std::optional<engine::vec2> ReadPoint(const JsonEntry& entry) {
    std::vector<JsonEntry> parts = entry.IsList() ? entry.Items() : std::vector<JsonEntry>{};
    if (parts.size() != 2) {
        entry.Report("must be a list of 2 numbers (x and z)");
        return std::nullopt;
    }
    engine::vec2 point;
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        auto value = parts[i].NumberIn(NumberRange::Between(-c_MaxSide, c_MaxSide));
        ok = ok && value.has_value();
        if (value) point[i] = *value;
    }
    return ok ? std::optional<engine::vec2>(point) : std::nullopt;
}

// Every building stands whole inside the walls, with room to walk around it.
void CheckBuildingsInside(const JsonEntry& root, SceneryFile& file) {
    for (size_t s = 0; s < file.sceneries.size(); ++s) {
        const Scenery& scenery = file.sceneries[s];
        // Half the size, as positions count from the centre, less the building's half side and 1
        // unit to walk in. A ground of 30 by 30 gives 15 - 3 = 12, so a centre at x = 12 passes
        // and one at 12.5 is reported.
        const engine::vec2 limit = scenery.size * 0.5f - engine::vec2(c_BuildingHalfSide + 1.0f);
        for (size_t b = 0; b < scenery.buildings.size(); ++b) {
            const BuildingTuning& building = scenery.buildings[b];
            // The vector's y holds the z of the ground. The turn needs no part in this: a 4 by 4
            // square turned by 45 degrees reaches about 2.83 from its centre, still within the 3
            // kept here.
            if (std::abs(building.position.x) > limit.x || std::abs(building.position.y) > limit.y)
                root.Reader().Report(fmt::format("sceneries[{}].buildings[{}].position", s, b),
                                     fmt::format("the building '{}' must stand at least {:g} inside the walls "
                                                 "(|x| <= {:g}, |z| <= {:g})",
                                                 building.name, c_BuildingHalfSide + 1.0f, limit.x, limit.y));
        }
    }
}

// The stages name their scenery; two of one name would leave which one they get to chance.
void CheckNamesDiffer(const JsonEntry& root, SceneryFile& file) {
    std::set<std::string> names;
    // The first scenery keeps the name and each later one with exactly the same name is reported,
    // at the path stored when it was read. Empty names are passed over, so two of them do not
    // count as a clash.
    for (const Scenery& scenery : file.sceneries)
        if (!scenery.name.empty() && !names.insert(scenery.name).second)
            root.Reader().Report(scenery.namePath,
                                 fmt::format("the name '{}' is already used by another scenery", scenery.name));
}

}  // namespace

// Optional and Require apply to the field written just before them, so a new field must not come
// between a field and its modifiers. KeepPath likewise follows the name, whose path
// CheckNamesDiffer needs.
SceneryFile SceneryFile::Read(game::JsonReader& reader) {
    // made at each read (once per start): kept in a static, this table's initialisation jumped
    // into the stack in the clang fuzzing build
    const auto fields = FieldTable<SceneryFile>()
        .List("sceneries", &SceneryFile::sceneries,
              FieldTable<Scenery>()
                  .Text("name", &Scenery::name)
                  .KeepPath(&Scenery::namePath)
                  .Value("size", &Scenery::size, ReadSize)
                  .Number("wall_height", &Scenery::wallHeight, NumberRange::Above(0.0f))
                  .Value("ground_color", &Scenery::groundColor, ReadColor)
                  .Value("wall_color", &Scenery::wallColor, ReadColor)
                  .List("buildings", &Scenery::buildings,
                        FieldTable<BuildingTuning>()
                            .Text("name", &BuildingTuning::name)
                            .Value("position", &BuildingTuning::position, ReadPoint)
                            .Number("turn", &BuildingTuning::turn, NumberRange::Between(-360.0f, 360.0f))
                            .Optional()
                            .WholeNumber("fires", &BuildingTuning::fires, 1)
                            .Require([](const BuildingTuning& b) { return b.fires <= c_MaxFires; },
                                     fmt::format("must be at most {}", c_MaxFires))
                            .Number("fire_life", &BuildingTuning::fireLife, NumberRange::Between(1.0f, 100000.0f))
                            .Number("fire_experience", &BuildingTuning::fireExperience, NumberRange::AtLeast(0.0f))
                            .Optional()
                            .WholeNumber("fire_coins", &BuildingTuning::fireCoins, 0)
                            .Optional()
                            .WholeNumber("civilians", &BuildingTuning::civilians, 0)
                            .Require([](const BuildingTuning& b) { return b.civilians <= c_MaxCivilians; },
                                     fmt::format("must be at most {}", c_MaxCivilians))
                            .Number("time_to_show_marker", &BuildingTuning::timeToShowMarker,
                                    NumberRange::Between(0.0f, 3600.0f)))
                  .Optional(),
              1)
        .Check(CheckNamesDiffer)
        .Check(CheckBuildingsInside);
    return fields.Read(reader.Root());
}

}  // namespace content
