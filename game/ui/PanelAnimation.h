#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The show and hide animations of a menu panel: each time the panel is shown it grows from a
// little smaller to its size with a slight overshoot; PlayHide shrinks it away (the panel's owner
// hides the object once the animation has had its time). Runs on engine time, so it plays under
// the pause.
class PanelAnimation : public engine::Behaviour {
public:
    float m_ShowDuration = 0.25f;  // seconds
    float m_HideDuration = 0.3f;   // seconds
    float m_SmallScale = 0.85f;    // the size it grows from and shrinks to

    void PlayHide();
    bool IsHiding() const { return m_Hiding; }
    // 0 to 1: how far the current animation has gone (1 at rest).
    float Progress() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float scale);

    float m_Elapsed = 0.0f;
    bool m_Hiding = false;
    bool m_Playing = false;
};

}  // namespace game
