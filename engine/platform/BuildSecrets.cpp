#include "engine/platform/BuildSecrets.h"

// Only this file is compiled with the keys (engine/CMakeLists.txt).
#ifndef DOUSE_AD_MEDIATION_SDK_KEY
#define DOUSE_AD_MEDIATION_SDK_KEY ""
#endif
#ifndef DOUSE_ATTRIBUTION_APP_TOKEN
#define DOUSE_ATTRIBUTION_APP_TOKEN ""
#endif

namespace engine {

std::string_view BuildSecrets::AdMediationSdkKey() { return DOUSE_AD_MEDIATION_SDK_KEY; }
std::string_view BuildSecrets::AttributionAppToken() { return DOUSE_ATTRIBUTION_APP_TOKEN; }

}  // namespace engine
