#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"

namespace game {

// The tidal wave itself: shown by Play, it rises out of the floor and grows outward along its
// curves over m_Duration seconds of engine time, then, when m_HideAtEnd is set, goes away so that
// the next Play raises a new wave. A Play while a wave still runs only moves it.
class Tsunami : public engine::Behaviour {
public:
    static constexpr float c_MinRadius = 0.5f;
    static constexpr float c_MinHeightScale = 0.2f;
    static constexpr float c_MaxHeightScale = 1.5f;
    static constexpr float c_StartHeight = -1.0f;
    static constexpr float c_EndHeight = 0.0f;

    // Editor-set.
    engine::AnimationCurve m_XZCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_YCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_YPosCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_Duration = 1.5f;
    float m_MaxRadius = 6.0f;
    bool m_HideAtEnd = true;

    void Play();

    // The wave's shape at `t` (0 ... 1 of its life): horizontal scale, vertical scale, height.
    engine::vec3 ShapeAt(float t) const;
    bool IsRising() const { return RiseTask.IsRunning(); }

protected:
    void OnEnable() override;

    engine::TaskHandle RiseTask;

private:
    engine::Task Rise();
};

}  // namespace game
