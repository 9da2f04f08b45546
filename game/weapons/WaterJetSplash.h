#pragma once

#include "engine/core/Task.h"
#include "game/utils/PoolableComponent.h"

namespace game {

// A splash where a hose jet's water lands: it goes back into the pool by itself half a second
// after it appeared (engine time: splashes keep coming and going during a pause).
class WaterJetSplash : public PoolableComponent {
public:
    static constexpr float c_LifeTime = 0.5f;

protected:
    void OnEnable() override;

private:
    engine::Task ReturnLater();
    engine::TaskHandle ReturnTask;
};

}  // namespace game
