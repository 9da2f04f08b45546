#include "game/data/StageCollectionData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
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
    if (index < 0) index += count;
    return m_AllStages[static_cast<size_t>(index)];
}

std::string StageCollectionData::AttemptsKey(int stageNumber) { return fmt::format(fmt::runtime(ATTEMPTS_KEY), stageNumber); }

int StageCollectionData::GetAttemptsForStage(int stageNumber) {
    return engine::Settings::Current().GetInt(AttemptsKey(stageNumber), 0);
}

void StageCollectionData::AddAttemptsForStage(int stageNumber) {
    engine::Settings& settings = engine::Settings::Current();
    const std::string key = AttemptsKey(stageNumber);
    settings.SetInt(key, settings.GetInt(key, 0) + 1);
    settings.Save();
}

}  // namespace game
