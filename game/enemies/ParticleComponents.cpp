/*
 * Reads the emission rate, start size and gravity modifier of a list of flames into records, then
 * sets flames to a multiple of them, matched by index, so Scale needs the flames in the order
 * Record saw.
 */
#include "game/enemies/ParticleComponents.h"

namespace game {

std::vector<ParticleComponents> ParticleComponents::Record(const std::vector<engine::ParticleSystem*>& flames) {
    std::vector<ParticleComponents> records;
    records.reserve(flames.size());
    for (const engine::ParticleSystem* flame : flames) {
        ParticleComponents record;
        if (flame) {
            record.InitialEmissionRate = flame->EmissionRate();
            record.InitialStartSize = flame->StartSize();
            record.InitialGravityModifier = flame->GravityModifier();
        }
        // Pushed for a null flame too, or the later records would shift onto the wrong flames.
        records.push_back(record);
    }
    return records;
}

void ParticleComponents::Scale(const std::vector<engine::ParticleSystem*>& flames,
                               const std::vector<ParticleComponents>& records, float ratio) {
    for (size_t i = 0; i < flames.size() && i < records.size(); ++i) {
        engine::ParticleSystem* flame = flames[i];
        if (!flame) continue;
        const ParticleComponents& initial = records[i];
        // Computed from the record, not the present value, so calls don't compound: with 40
        // recorded, 0.5 twice gives 20 both times.
        flame->SetEmissionRate(ratio * initial.InitialEmissionRate);
        flame->SetStartSize(initial.InitialStartSize.Scaled(ratio));
        flame->SetGravityModifier(ratio * initial.InitialGravityModifier);
    }
}

}  // namespace game
