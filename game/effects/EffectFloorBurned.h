#pragma once

#include <cstdint>

#include "engine/presentation/Material.h"
#include "game/utils/PoolableComponent.h"

namespace game {

class BoolVariable;

// A scorch mark under a burning patch. It comes from the pool at full opacity, and after
// m_DelayToDecay seconds of unpaused time fades at m_DecayFactor per second; at opacity 0 it goes
// back into the pool. The patch fades it in by writing the opacity every frame meanwhile.
class EffectFloorBurned : public PoolableComponent {
public:
    static constexpr const char* c_Alpha = "_alpha";

    // Editor-set.
    float m_DelayToDecay = 0.0f;
    float m_DecayFactor = 0.0f;
    BoolVariable* m_GamePaused = nullptr;

    float Amount() const { return m_Amount; }
    // Shown through the material's "_alpha"; 0 or less sends the mark back into the pool.
    void SetAmount(float value);
    void ChangeAlpha(float amount) { SetAmount(amount); }

    const engine::MaterialPtr& Material() const { return m_Material; }
    float TimeSinceSpawned() const { return m_TimeSinceSpawned; }
    // How many times the mark has come out of the pool; a patch fades in only the mark it took.
    uint32_t SpawnCount() const { return m_SpawnCount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::MaterialPtr m_Material;
    float* m_AlphaSlot = nullptr;  // m_Material's "_alpha", written every frame
    float m_TimeSinceSpawned = 0.0f;
    float m_Amount = 1.0f;
    uint32_t m_SpawnCount = 0;
};

}  // namespace game
