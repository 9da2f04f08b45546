/*
 * Maps an ever-growing stage number onto a finite list by wrapping round, and counts attempts per
 * stage in the stored settings. Attempts are keyed by the number as passed in, not by the wrapped
 * index.
 */
#include "game/data/StageCollectionData.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Settings.h"

namespace game {

StageData* StageCollectionData::GetStage(int stageNumber) const {
    if (m_AllStages.empty()) {
        engine::Log::Error("[StageCollectionData] {} holds no stage", Name());
        return nullptr;
    }
    const int count = StageCount();
    // a damaged save can hold a negative stage number; it still picks a stage of the list
    int index = stageNumber % count;
    // In C++ the remainder keeps the sign of the dividend: with 3 stages, -1 % 3 is -1, which
    // becomes index 2.
    if (index < 0) index += count;
    return m_AllStages[static_cast<size_t>(index)];
}

int StageCollectionData::StageNumberInPlay(int stored, const StageCollectionData* stages) {
    // The int maximum is reduced too, so the result can always be raised by one. The remainder
    // still picks the same stage in GetStage; with no stages the count of 1 gives 0.
    if (stored >= 0 && stored < std::numeric_limits<int>::max()) return stored;
    const int count = stages && stages->StageCount() > 0 ? stages->StageCount() : 1;
    const int index = stored % count;
    return index < 0 ? index + count : index;
}

std::string StageCollectionData::AttemptsKey(int stageNumber) { return fmt::format(fmt::runtime(ATTEMPTS_KEY), stageNumber); }

int StageCollectionData::GetAttemptsForStage(int stageNumber) {
    return engine::Settings::Current().GetInt(AttemptsKey(stageNumber), 0);
}

void StageCollectionData::AddAttemptsForStage(int stageNumber) {
    engine::Settings& settings = engine::Settings::Current();
    const std::string key = AttemptsKey(stageNumber);
    // Saturating keeps a counter at the int maximum from overflowing.
    settings.SetInt(key, engine::math::SaturatingAdd(settings.GetInt(key, 0), 1));
    settings.Save();
}

}  // namespace game
