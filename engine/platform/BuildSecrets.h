#pragma once

#include <string_view>

namespace engine {

// Keys of the outside services, supplied by the build's configuration (the CMake cache variables
// DOUSE_AD_MEDIATION_SDK_KEY and DOUSE_ATTRIBUTION_APP_TOKEN), never by the sources. Empty when
// the build has none. Hand them to the clients only: never log, show or store them.
class BuildSecrets {
public:
    static std::string_view AdMediationSdkKey();
    static std::string_view AttributionAppToken();
};

}  // namespace engine
