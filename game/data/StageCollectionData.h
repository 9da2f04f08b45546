#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/data/StageData.h"

namespace game {

// The stages in play order, and the per-stage attempt counters in stored settings. After the last
// stage the order starts over, so the stage number can grow without end.
class StageCollectionData : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    // {0} is the stage number itself (from 0), not its place in the list: stage 2 and stage 2 +
    // the number of stages play the same data but count their attempts apart.
    static constexpr const char* ATTEMPTS_KEY = "ATTEMPTS_KEY_LEVEL{0}";

    std::vector<StageData*> m_AllStages;

    // The stage at stageNumber modulo the number of stages; nullptr with an error line when the
    // list is empty.
    StageData* GetStage(int stageNumber) const;
    int StageCount() const { return static_cast<int>(m_AllStages.size()); }

    // The stage number a run plays, shows and counts for a stored one. Every number the game
    // writes (0 and up, one more per stage played) stands as it is; one no play reaches (negative,
    // or so large that the number shown, one more, would not fit an int) wraps to its place in
    // `stages` (a stage of its own when there is no list).
    static int StageNumberInPlay(int stored, const StageCollectionData* stages);

    static std::string AttemptsKey(int stageNumber);
    static int GetAttemptsForStage(int stageNumber);
    // One more attempt, saved at once (held at the largest int, which it never goes past).
    static void AddAttemptsForStage(int stageNumber);
};

}  // namespace game
