/*
 * Turns the experience total into a bar's fill and a level text. Each change of the value plays
 * the gain feedback, asks the table for the bounds of the current level, sets the target share and
 * restarts the coroutine that eases the fill towards it. The level-up feedback hangs on a separate
 * event and does not touch the bar.
 */
#include "game/ui/UIPlayerExperience.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/player/PlayerExperience.h"

namespace game {

namespace {
constexpr const char* c_Tag = "UIPlayerExperience";

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* shown = image.Get()) shown->SetFillAmount(amount);
}
}  // namespace

void UIPlayerExperience::Start() {
    // The value is not read here, so the bar stays empty at level 1 until the first change
    // arrives.
    SetFill(m_Fill, 0.0f);
    SetFill(m_BackFill, 0.0f);
    SetLabel("LEVEL 1");
    if (engine::MissingReference::Check(*this, m_PlayerExperienceValue, c_Tag, "m_PlayerExperienceValue",
                                        "the bar stands still"))
        m_ExperienceChanged =
            m_PlayerExperienceValue->OnValueChanged.Connect(this, &UIPlayerExperience::ExperienceChanged);
    engine::MissingReference::Check(*this, m_ExperienceTable, c_Tag, "m_ExperienceTable", "the bar stands still");
    if (PlayerExperience* experience = m_PlayerExperience.Get())
        m_LevelUp = experience->OnLevelUp.Connect(this, &UIPlayerExperience::LevelUp);
}

void UIPlayerExperience::SetLabel(const char* text) const {
    if (engine::TextLabel* label = m_LevelLabel.Get()) label->SetText(text);
}

void UIPlayerExperience::ExperienceChanged() {
    if (engine::FeedbackPlayer* gained = m_ExpGainedFeedback.Get()) {
        // Stopping first makes gains in quick succession each start the feedback anew.
        gained->Stop();
        gained->Play();
    }
    if (!m_ExperienceTable || !m_PlayerExperienceValue) return;
    const float xp = m_PlayerExperienceValue->Value();
    if (m_ExperienceTable->IsAtMaxLevel(xp)) {
        // A fill still running would write over the full bar on its next frame.
        StopTask(FillTask);
        m_Target = 1.0f;
        SetFill(m_Fill, 1.0f);
        SetFill(m_BackFill, 1.0f);
        SetLabel("LEVEL MAX");
        return;
    }
    // With level bounds of 100 and 250 the span is 150, and a relative experience of 60 gives a
    // target of 0.4. A span of zero or less gives 0 instead of a division.
    const float span = m_ExperienceTable->GetNextLevelExperience(xp) - m_ExperienceTable->GetCurrentLevelExperience(xp);
    m_Target = span > 0.0f ? std::clamp(m_ExperienceTable->GetRelativeExperience(xp) / span, 0.0f, 1.0f) : 0.0f;
    StopTask(FillTask);
    // On an inactive object no fill is started: both fills stay put while the target and the label
    // move on.
    if (GetGameObject().ActiveInHierarchy()) FillTask = StartTask(FillTowards(m_Target));
    if (engine::TextLabel* label = m_LevelLabel.Get())
        label->SetText(fmt::format("LEVEL {}", m_ExperienceTable->GetCurrentLevel(xp)));
}

void UIPlayerExperience::LevelUp() {
    if (engine::FeedbackPlayer* levelUp = m_LevelUpFeedback.Get()) levelUp->Play();
}

engine::Task UIPlayerExperience::FillTowards(float target) {
    SetFill(m_BackFill, target);
    engine::Image* fill = m_Fill.Get();
    // Starting from the amount now shown lets a fill that was cut short go on without a jump.
    const float from = fill ? fill->FillAmount() : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < c_FillDuration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::FrameDuration();
        // From 0.2 to 0.6, a curve value of 0.5 gives 0.4. The clamp keeps the fill between start
        // and target even if the curve overshoots.
        const float k = std::clamp(Curve.Evaluate(elapsed / c_FillDuration), 0.0f, 1.0f);
        SetFill(m_Fill, from + (target - from) * k);
    }
    // The curve need not end at 1, so the exact target is written last.
    SetFill(m_Fill, target);
    FillTask = {};
}

}  // namespace game
