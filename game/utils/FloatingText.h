#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"
#include "game/utils/PoolableComponent.h"

namespace engine {
class TextLabel3D;
}

namespace game {

// A damage number that rises from an enemy and fades. Hits that land while it rises add to it,
// so one stream of water shows one growing number; its colour moves toward m_FinalColor as the
// total nears MaxLife, and each addition makes it swell briefly. Goes back into the pool when
// its rise ends.
class FloatingText : public PoolableComponent {
public:
    static constexpr float c_ScaleDuration = 0.1f;
    static constexpr float c_MaxScale = 1.5f;

    // Editor-set.
    engine::TextLabel3D* m_Label = nullptr;
    engine::AnimationCurve m_PositionCurve;
    engine::AnimationCurve m_AlphaOvertime;
    engine::AnimationCurve m_ScaleOvertime;
    engine::vec4 m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::vec4 m_FinalColor{0.0f, 0.0f, 1.0f, 1.0f};

    // Starts the number (if it is not running) at `position`, moved by up to randomMaxDistance in
    // any direction, rising by toHeight over `duration` seconds; then adds `value`.
    void Spawn(float value, engine::vec3 position, float duration, float maxLife, float toHeight,
               float randomMaxDistance);
    void ChangeValue(float value);

    float MaxLife() const { return m_MaxLife; }
    bool IsRunning() const { return m_IsRunning; }
    float TotalDamage() const { return m_TotalDamage; }
    // How many rises this number has started; an enemy adds to it only while it is still the
    // rise that enemy started (the pool may have handed the number to another enemy since).
    uint32_t SpawnCount() const { return m_SpawnCount; }
    bool IsSwelling() const { return ScaleFeedback.IsRunning(); }

protected:
    void OnDisable() override;

    engine::TaskHandle ScaleFeedback;

private:
    engine::Task DoTween(float duration, float toHeight);
    engine::Task DoScale();

    float m_MaxLife = 0.0f;
    bool m_IsRunning = false;
    float m_TotalDamage = 0.0f;
    uint32_t m_SpawnCount = 0;
};

}  // namespace game
