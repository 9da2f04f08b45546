/*
 * Shows or hides the object it sits on by comparing two version texts. Start applies the current
 * values and then subscribes, and each update after that runs the same Refresh, which reads both
 * texts anew.
 */
#include "game/DisableQAHack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/RemoteConfig.h"
#include "game/VersionNumber.h"

namespace game {

std::optional<bool> DisableQAHack::Shows(const std::string& app, const std::string& debug) {
    const std::optional<VersionNumber> appVersion = VersionNumber::Parse(app);
    const std::optional<VersionNumber> debugVersion = VersionNumber::Parse(debug);
    if (!appVersion || !debugVersion) return std::nullopt;
    // Equal versions show the object. For app 1.4.2, debug 1.4 gives true and debug 999.9 gives
    // false, because 1 is below 999.
    return *appVersion >= *debugVersion;
}

void DisableQAHack::Start() {
    Refresh();
    // kept while the object is hidden: an update can show it again
    m_Updated = RemoteConfig::OnUpdated.Connect([this] { Refresh(); });
}

void DisableQAHack::Refresh() {
    const std::string app = engine::PlatformServices::AppInfo().Version();
    const std::string debug = RemoteConfig::DebugVersion();
    const std::optional<bool> shows = Shows(app, debug);
    if (!shows) {
        engine::Log::Warning("[DisableQAHack] \"{}\" or \"{}\" is not a version number; {} stays as it is", app, debug,
                             GetGameObject().Name());
        return;
    }
    GetGameObject().SetActive(*shows);
}

}  // namespace game
