/*
 * Gives one view of a mark's opacity and age wherever they are held: in the system's row while
 * m_System is set, otherwise in the mark's own fields.
 */
#include "game/effects/EffectFloorBurned.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Scene.h"
#include "engine/presentation/Renderer.h"
#include "game/core/GamePause.h"
#include "game/effects/FloorBurnedSystem.h"

namespace game {

void EffectFloorBurned::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, "EffectFloorBurned");
    if (auto* renderer = GetComponent<engine::Renderer>())
        m_Material = renderer->GetMaterial();
    else
        engine::MissingReference::Report(*this, "EffectFloorBurned", "Renderer", "its opacity can't be shown");
}

// The order matters: Add copies the opacity, the clock and the alpha slot into its row. SetAmount
// must therefore have reset the opacity and looked up the slot before the mark joins.
void EffectFloorBurned::OnEnable() {
    ++m_SpawnCount;
    SetAmount(1.0f);
    m_TimeSinceSpawned = 0.0f;
    GetScene().GetSystem<FloorBurnedSystem>().Add(*this);
}

void EffectFloorBurned::OnDisable() {
    if (m_System) m_System->Remove(*this);
}

float EffectFloorBurned::Amount() const { return m_System ? m_System->FadeAt(m_SystemIndex).amount : m_Amount; }

float EffectFloorBurned::TimeSinceSpawned() const {
    return m_System ? m_System->FadeAt(m_SystemIndex).timeSinceSpawned : m_TimeSinceSpawned;
}

void EffectFloorBurned::SetAmount(float value) {
    (m_System ? m_System->FadeAt(m_SystemIndex).amount : m_Amount) = value;
    // The slot is looked up on the first write and its address kept, so later writes skip the
    // lookup by name.
    if (m_Material) {
        if (!m_AlphaSlot) m_AlphaSlot = &m_Material->FloatSlot(c_Alpha);
        *m_AlphaSlot = value;
    }
    if (value <= 0.0f) ReturnToPool();
}

}  // namespace game
