/*
 * Each enable restarts the countdown, so a reused splash gets its full time.
 */
#include "game/weapons/WaterJetSplash.h"

namespace game {

void WaterJetSplash::OnEnable() {
    StopTask(ReturnTask);
    ReturnTask = StartTask(ReturnLater());
}

engine::Task WaterJetSplash::ReturnLater() {
    co_await engine::Seconds(c_LifeTime);
    ReturnToPool();
}

}  // namespace game
