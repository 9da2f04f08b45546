#include "game/effects/EffectFloorBurned.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/presentation/Renderer.h"
#include "game/data/BoolVariable.h"

namespace game {

void EffectFloorBurned::Awake() {
    if (auto* renderer = GetComponent<engine::Renderer>())
        m_Material = renderer->GetMaterial();
    else
        engine::Log::Error("[EffectFloorBurned] {} has no Renderer; its opacity can't be shown", GetGameObject().Name());
}

void EffectFloorBurned::OnEnable() {
    ++m_SpawnCount;
    SetAmount(1.0f);
    m_TimeSinceSpawned = 0.0f;
}

void EffectFloorBurned::SetAmount(float value) {
    m_Amount = value;
    if (m_Material) m_Material->SetFloat(c_Alpha, value);
    if (m_Amount <= 0.0f) ReturnToPool();
}

void EffectFloorBurned::Update() {
    if (!m_GamePaused) {
        if (!m_ReportedPause) {
            m_ReportedPause = true;
            engine::Log::Error("[EffectFloorBurned] {} has no m_GamePaused", GetGameObject().Name());
        }
    } else if (m_GamePaused->Value()) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    m_TimeSinceSpawned += dt;
    if (m_TimeSinceSpawned >= m_DelayToDecay) SetAmount(m_Amount - m_DecayFactor * dt);
}

}  // namespace game
