#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Container;
}

namespace game {

class ExperienceTable;
class FloatVariable;
class IntSaveVariable;
class UpgradeController;
class UpgradeDataBase;

// Owns the run's experience: sets the total to 0 when the run's scene is made, and turns each
// level the total reaches into one upgrade choice of two options, or of three by chance, asked of
// the upgrade controller, and one OnLevelUp. A gain of several levels at once asks for all of
// them at once (the controller shows one after another). Each pick is reported to analytics.
class PlayerExperience : public engine::Behaviour {
public:
    static constexpr int c_Options = 2;
    static constexpr int c_ExtraOptions = 3;

    // Raised once per level gained, after its choice was asked for.
    engine::Event<> OnLevelUp;

    FloatVariable* m_Experience = nullptr;
    ExperienceTable* m_ExperienceTable = nullptr;
    IntSaveVariable* m_CurrentStageNumber = nullptr;  // counted from 0
    // The chance (0 to 1) that a level-up offers three options instead of two.
    float m_ChanceToHaveExtraUpgrade = 0.5f;
    // Set in the editor, or taken from the scene bindings when left empty.
    engine::Ref<UpgradeController> m_UpgradeController;

    // The level already handled.
    int LastLevel = 0;

    void Inject(engine::Container& container) override;

    // The level the total experience stands at (0 without a table).
    int CurrentLevel() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void ExperienceChanged();
    void UpgradeChosen(int characterLevel, UpgradeDataBase* chosen) const;

    engine::Subscription m_ExperienceChanged;
};

}  // namespace game
