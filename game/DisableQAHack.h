#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

// Sits on a quality-assurance object (the development keys' help, the frame-time readout): the
// object is shown exactly when the application's version is at least the remote debug version,
// and follows updates of the remote configuration, so a build can be opened to testers remotely.
// With the default debug version ("999.9") every ordinary build hides them. When either text is
// not a version number the object keeps its state.
class DisableQAHack : public engine::Behaviour {
public:
    void Refresh();
    // Whether a build of version `app` shows the objects for the debug version `debug`; nullopt
    // when either is not a version number.
    static std::optional<bool> Shows(const std::string& app, const std::string& debug);

protected:
    void Start() override;

private:
    engine::Subscription m_Updated;
};

}  // namespace game
