#include "game/data/IntSaveVariable.h"

#include "engine/platform/Settings.h"

namespace game {

int IntSaveVariable::Value() const { return engine::Settings::Current().GetInt(Name(), 0); }

void IntSaveVariable::SetValue(int value) {
    engine::Settings& settings = engine::Settings::Current();
    settings.SetInt(Name(), value);
    settings.Save();  // a failed save is logged by the settings; the value still holds in memory
    OnValueChanged.Raise();
}

}  // namespace game
