#include "content/SceneryTuning.h"

#include <fmt/format.h>

#include <set>

#include "content/EnemyTuning.h"
#include "game/data/JsonReader.h"

namespace content {

using game::JsonEntry;

namespace {
// The monsters come 7 units from the firefighter; a smaller stage would leave no room to run.
constexpr float c_MinSide = 10.0f;
constexpr float c_MaxSide = 400.0f;
}  // namespace

SceneryFile SceneryFile::Read(game::JsonReader& reader) {
    SceneryFile file;
    JsonEntry root = reader.Root();
    if (!root.ExpectObject({"sceneries"})) return file;
    std::set<std::string> names;
    for (const JsonEntry& entry : root.Field("sceneries").Items(1)) {
        if (!entry.ExpectObject({"name", "size", "wall_height", "ground_color", "wall_color"})) continue;
        Scenery scenery;
        JsonEntry nameEntry = entry.Field("name");
        scenery.name = nameEntry.Text().value_or("");
        if (!scenery.name.empty() && !names.insert(scenery.name).second)
            nameEntry.Report(fmt::format("the name '{}' is already used by another scenery", scenery.name));
        JsonEntry size = entry.Field("size");
        if (size.Exists()) {
            std::vector<JsonEntry> sides = size.IsList() ? size.Items() : std::vector<JsonEntry>{};
            if (sides.size() != 2) {
                size.Report("must be a list of 2 numbers (x and z)");
            } else {
                for (int i = 0; i < 2; ++i) {
                    auto side = sides[i].Number();
                    if (side && (*side < c_MinSide || *side > c_MaxSide))
                        sides[i].Report(fmt::format("must be a number from {} to {}", c_MinSide, c_MaxSide));
                    else if (side)
                        scenery.size[i] = *side;
                }
            }
        }
        scenery.wallHeight = entry.Field("wall_height").NumberAbove(0.0f).value_or(scenery.wallHeight);
        scenery.groundColor = ReadColor(entry.Field("ground_color")).value_or(scenery.groundColor);
        scenery.wallColor = ReadColor(entry.Field("wall_color")).value_or(scenery.wallColor);
        file.sceneries.push_back(std::move(scenery));
    }
    return file;
}

}  // namespace content
