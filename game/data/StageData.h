#pragma once

#include "engine/core/DataAsset.h"
#include "game/data/SpawnData.h"

namespace game {

// One stage of the play order.
class StageData : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    SpawnData* m_SpawnData = nullptr;

    SpawnData* GetSpawnData() const { return m_SpawnData; }
};

}  // namespace game
