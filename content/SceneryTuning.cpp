#include "content/SceneryTuning.h"

#include <fmt/format.h>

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
constexpr float c_MaxSide = 400.0f;

// [x, z], each side within the bounds.
std::optional<engine::vec2> ReadSize(const JsonEntry& entry) {
    std::vector<JsonEntry> sides = entry.IsList() ? entry.Items() : std::vector<JsonEntry>{};
    if (sides.size() != 2) {
        entry.Report("must be a list of 2 numbers (x and z)");
        return std::nullopt;
    }
    engine::vec2 size;
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        auto side = sides[i].NumberIn(NumberRange::Between(c_MinSide, c_MaxSide));
        ok = ok && side.has_value();
        if (side) size[i] = *side;
    }
    return ok ? std::optional<engine::vec2>(size) : std::nullopt;
}

// The stages name their scenery; two of one name would leave which one they get to chance.
void CheckNamesDiffer(const JsonEntry& root, SceneryFile& file) {
    std::set<std::string> names;
    for (const Scenery& scenery : file.sceneries)
        if (!scenery.name.empty() && !names.insert(scenery.name).second)
            root.Reader().Report(scenery.namePath,
                                 fmt::format("the name '{}' is already used by another scenery", scenery.name));
}

}  // namespace

SceneryFile SceneryFile::Read(game::JsonReader& reader) {
    static const auto c_Fields = FieldTable<SceneryFile>()
        .List("sceneries", &SceneryFile::sceneries,
              FieldTable<Scenery>()
                  .Text("name", &Scenery::name)
                  .KeepPath(&Scenery::namePath)
                  .Value("size", &Scenery::size, ReadSize)
                  .Number("wall_height", &Scenery::wallHeight, NumberRange::Above(0.0f))
                  .Value("ground_color", &Scenery::groundColor, ReadColor)
                  .Value("wall_color", &Scenery::wallColor, ReadColor),
              1)
        .Check(CheckNamesDiffer);
    return c_Fields.Read(reader.Root());
}

}  // namespace content
