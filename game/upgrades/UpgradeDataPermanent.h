#pragma once

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/upgrades/UpgradeData.h"

namespace game {

// An upgrade bought with coins. Its level is kept in stored settings under the asset's name and
// saved at every change, so it survives restarts.
template <class T>
class UpgradeDataPermanent : public UpgradeData<T> {
public:
    using UpgradeData<T>::UpgradeData;

    // A stored level the table no longer has (the table was shortened, or the file was edited)
    // reads as the nearest level the table has; the stored value is kept as it is.
    int Level() const override {
        const int stored = engine::Settings::Current().GetInt(this->Name(), 0);
        const int max = this->MaxLevel();
        const int level = stored < 0 ? 0 : (stored > max ? max : stored);
        if (level != stored && warnedLevel_ != stored) {
            warnedLevel_ = stored;
            engine::Log::Warning("[UpgradeDataPermanent] {} has stored level {} outside 0..{}; using level {}", this->Name(),
                                 stored, max, level);
        }
        return level;
    }
    bool IsLevelStored() const override { return true; }

protected:
    void SetLevel(int level) override {
        engine::Settings& settings = engine::Settings::Current();
        settings.SetInt(this->Name(), level);
        settings.Save();
    }

private:
    mutable std::optional<int> warnedLevel_;
};

}  // namespace game
