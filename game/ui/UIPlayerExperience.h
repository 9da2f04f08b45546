#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/presentation/AnimationCurve.h"

namespace engine {
class FeedbackPlayer;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class ExperienceTable;
class FloatVariable;
class PlayerExperience;

// The HUD's experience bar: how far the total is into the current level, and the level's number
// ("LEVEL 3", "LEVEL MAX" at the top). The back fill jumps to the new share at once and the fill
// follows it over c_FillDuration seconds along Curve; after a level is crossed the bar runs back
// down from where it was.
class UIPlayerExperience : public engine::Behaviour {
public:
    static constexpr float c_FillDuration = 0.4f;  // seconds of engine time

    engine::Ref<engine::Image> m_Fill;
    engine::Ref<engine::Image> m_BackFill;
    engine::Ref<engine::TextLabel> m_LevelLabel;
    engine::Ref<engine::FeedbackPlayer> m_ExpGainedFeedback;  // optional
    engine::Ref<engine::FeedbackPlayer> m_LevelUpFeedback;    // optional
    FloatVariable* m_PlayerExperienceValue = nullptr;
    ExperienceTable* m_ExperienceTable = nullptr;
    engine::Ref<PlayerExperience> m_PlayerExperience;

    engine::TaskHandle FillTask;
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // The share of the current level the bar aims at (1 at the maximum level).
    float TargetFill() const { return m_Target; }

protected:
    void Start() override;

private:
    void ExperienceChanged();
    void LevelUp();
    engine::Task FillTowards(float target);
    void SetLabel(const char* text) const;

    float m_Target = 0.0f;
    engine::Subscription m_ExperienceChanged;
    engine::Subscription m_LevelUp;
};

}  // namespace game
