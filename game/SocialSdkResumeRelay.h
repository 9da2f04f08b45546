#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Hands the application's trips to the background and back to the social SDK's initializer,
// which outlives the scene this sits in.
class SocialSdkResumeRelay : public engine::Behaviour {
protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
