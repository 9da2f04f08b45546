#include "game/data/ExperienceFile.h"

#include "game/data/FieldTable.h"

namespace game {

namespace {

// Whole numbers from 0, each above the one before.
bool ReadThresholds(const JsonEntry& entry, ExperienceFile& file) {
    const std::vector<JsonEntry> items = entry.Items(1);
    int previous = -1;  // the last readable threshold before this one; -1: none
    for (size_t i = 0; i < items.size(); ++i) {
        auto threshold = items[i].WholeNumberAtLeast(0);
        if (!threshold) {
            previous = -1;
            continue;
        }
        // a run starts with 0 experience, and that must already be level 1
        if (i == 0 && *threshold != 0) items[i].Report("must be 0");
        if (previous >= 0 && *threshold <= previous) items[i].Report("thresholds must rise");
        previous = *threshold;
        file.thresholds.push_back(*threshold);
    }
    return !items.empty();
}

}  // namespace

ExperienceFile ExperienceFile::Read(JsonReader& reader) {
    static const auto c_Fields = FieldTable<ExperienceFile>().Custom("thresholds", ReadThresholds);
    return c_Fields.Read(reader.Root());
}

}  // namespace game
