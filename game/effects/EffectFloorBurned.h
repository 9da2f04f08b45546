#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/presentation/Material.h"
#include "game/utils/PoolableComponent.h"

namespace game {

class BoolVariable;
class FloorBurnedSystem;

// A scorch mark under a burning patch. It comes from the pool at full opacity, and after
// m_DelayToDecay seconds of unpaused time fades at m_DecayFactor per second; at opacity 0 it goes
// back into the pool. The patch fades it in by writing the opacity every frame meanwhile.
//
// While it is out of the pool its clock and its fade are stepped by the scene's FloorBurnedSystem,
// which holds them, rather than by an Update of its own.
class EffectFloorBurned : public PoolableComponent {
public:
    static constexpr const char* c_Alpha = "_alpha";

    // Editor-set; read each time the mark comes out of the pool.
    float m_DelayToDecay = 0.0f;
    float m_DecayFactor = 0.0f;
    BoolVariable* m_GamePaused = nullptr;

    float Amount() const;
    // Shown through the material's "_alpha"; 0 or less sends the mark back into the pool.
    void SetAmount(float value);
    void ChangeAlpha(float amount) { SetAmount(amount); }

    const engine::MaterialPtr& Material() const { return m_Material; }
    float TimeSinceSpawned() const;
    // How many times the mark has come out of the pool; a patch fades in only the mark it took.
    uint32_t SpawnCount() const { return m_SpawnCount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FloorBurnedSystem;

    engine::MaterialPtr m_Material;
    float* m_AlphaSlot = nullptr;  // m_Material's "_alpha", written every frame
    float m_TimeSinceSpawned = 0.0f;
    float m_Amount = 1.0f;
    uint32_t m_SpawnCount = 0;
    FloorBurnedSystem* m_System = nullptr;  // set while the system steps the mark
    size_t m_SystemIndex = 0;
    uint32_t m_SystemSlot = 0;
};

}  // namespace game
