/*
 * Turns changes of a shared experience total into upgrade choices, by comparing the level the
 * table gives with the last level handled. Awake zeroes the total, and Start then takes the
 * starting level and begins to listen, so the reset itself offers nothing. From there each change
 * of the total runs ExperienceChanged, and the answer to a choice comes back through a callback
 * that reports it to analytics.
 */
#include "game/player/PlayerExperience.h"

#include <vector>

#include "engine/core/Container.h"
#include "engine/core/MissingReference.h"
#include "engine/math/Random.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

namespace {
constexpr const char* c_Tag = "PlayerExperience";
}

void PlayerExperience::Inject(engine::Container& container) {
    if (!m_UpgradeController) m_UpgradeController = container.TryResolve<UpgradeController>();
}

void PlayerExperience::Awake() {
    // each run starts from nothing: the variable outlives the scene
    if (engine::MissingReference::Check(*this, m_Experience, c_Tag, "m_Experience", "no level is ever gained"))
        m_Experience->SetValue(0.0f);
    engine::MissingReference::Check(*this, m_ExperienceTable, c_Tag, "m_ExperienceTable", "no level is ever gained");
}

void PlayerExperience::Start() {
    // Read before connecting, so that the first change is compared with the real starting level
    // and not with the default 0.
    LastLevel = CurrentLevel();
    if (m_Experience) m_ExperienceChanged = m_Experience->OnValueChanged.Connect(this, &PlayerExperience::ExperienceChanged);
}

int PlayerExperience::CurrentLevel() const {
    if (!m_ExperienceTable || !m_Experience) return 0;
    return m_ExperienceTable->GetCurrentLevel(m_Experience->Value());
}

void PlayerExperience::ExperienceChanged() {
    const int level = CurrentLevel();
    if (level == LastLevel) return;
    UpgradeController* controller = m_UpgradeController.Get();
    // Going from level 2 to 5 runs this for 3, 4 and 5. When the level fell, it doesn't run at
    // all.
    for (int gained = LastLevel + 1; gained <= level; ++gained) {
        if (controller) {
            // A local list, because the weapon upgrades are appended to it below.
            std::vector<UpgradeDataBase*> candidates = controller->NormalUpgrades();
            const std::vector<UpgradeDataBase*>& weapons = controller->WeaponUpgrades();
            candidates.insert(candidates.end(), weapons.begin(), weapons.end());
            // Drawn anew for each level: with a chance of 0.5, a draw of 0.3 gives three options
            // and 0.7 gives two.
            const float r = engine::Random::Global().Value();
            const int options = r < m_ChanceToHaveExtraUpgrade ? c_ExtraOptions : c_Options;
            // The callback may run after this component is gone, so it holds a Ref and checks it.
            // The level is captured by value, so each of several pending choices reports its own.
            engine::Ref<PlayerExperience> self(this);
            controller->ShowUpgrades(candidates, options, [self, gained](UpgradeDataBase* chosen) {
                if (PlayerExperience* owner = self.Get()) owner->UpgradeChosen(gained, chosen);
            });
        } else {
            engine::MissingReference::Report(*this, c_Tag, "m_UpgradeController", "levels gained offer no upgrade");
        }
        OnLevelUp.Raise();
    }
    // a total that falls only lowers the handled level; nothing is offered for it
    LastLevel = level;
}

void PlayerExperience::UpgradeChosen(int characterLevel, UpgradeDataBase* chosen) const {
    if (!chosen) return;
    const int stored = m_CurrentStageNumber ? m_CurrentStageNumber->Value() : 0;
    const int stage = StageCollectionData::StageNumberInPlay(stored, nullptr) + 1;
    AnalyticsHelper::CharacterLevelUp(stage, characterLevel, chosen->Title(), chosen->Level() - 1);
}

}  // namespace game
