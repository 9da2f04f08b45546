#include "game/effects/EffectFloorBurned.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/presentation/Renderer.h"
#include "game/core/GamePause.h"

namespace game {

void EffectFloorBurned::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, "EffectFloorBurned");
    if (auto* renderer = GetComponent<engine::Renderer>())
        m_Material = renderer->GetMaterial();
    else
        engine::MissingReference::Report(*this, "EffectFloorBurned", "Renderer", "its opacity can't be shown");
}

void EffectFloorBurned::OnEnable() {
    ++m_SpawnCount;
    SetAmount(1.0f);
    m_TimeSinceSpawned = 0.0f;
}

void EffectFloorBurned::SetAmount(float value) {
    m_Amount = value;
    if (m_Material) {
        if (!m_AlphaSlot) m_AlphaSlot = &m_Material->FloatSlot(c_Alpha);
        *m_AlphaSlot = value;
    }
    if (m_Amount <= 0.0f) ReturnToPool();
}

void EffectFloorBurned::Update() {
    // gameplay time: the mark holds while the game is paused
    const float dt = engine::Time::GameDeltaTime();
    if (dt <= 0.0f) return;
    m_TimeSinceSpawned += dt;
    if (m_TimeSinceSpawned >= m_DelayToDecay) SetAmount(m_Amount - m_DecayFactor * dt);
}

}  // namespace game
