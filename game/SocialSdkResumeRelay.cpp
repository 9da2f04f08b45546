/*
 * Passes each pause notice on to the initializer, or drops it when none exists.
 */
#include "game/SocialSdkResumeRelay.h"

#include "game/SocialSdkInitializer.h"

namespace game {

void SocialSdkResumeRelay::OnApplicationPause(bool paused) {
    if (SocialSdkInitializer* initializer = SocialSdkInitializer::Instance()) initializer->ApplicationPaused(paused);
}

}  // namespace game
