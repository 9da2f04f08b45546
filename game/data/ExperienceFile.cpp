#include "game/data/ExperienceFile.h"

#include <optional>

namespace game {

ExperienceFile ExperienceFile::Read(JsonReader& reader) {
    ExperienceFile file;
    JsonEntry root = reader.Root();
    if (!root.ExpectObject({"thresholds"})) return file;
    const std::vector<JsonEntry> items = root.Field("thresholds").Items(1);
    std::optional<int> previous;  // the last readable threshold before this one
    for (size_t i = 0; i < items.size(); ++i) {
        auto threshold = items[i].WholeNumberAtLeast(0);
        if (!threshold) {
            previous.reset();
            continue;
        }
        // a run starts with 0 experience, and that must already be level 1
        if (i == 0 && *threshold != 0) items[i].Report("must be 0");
        if (previous && *threshold <= *previous) items[i].Report("thresholds must rise");
        previous = threshold;
        file.thresholds.push_back(*threshold);
    }
    return file;
}

}  // namespace game
