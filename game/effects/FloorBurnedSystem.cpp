#include "game/effects/FloorBurnedSystem.h"

#include "engine/core/Time.h"
#include "game/effects/EffectFloorBurned.h"

namespace game {

void FloorBurnedSystem::Add(EffectFloorBurned& mark) {
    if (mark.m_System == this) return;
    Fade fade;
    fade.timeSinceSpawned = mark.m_TimeSinceSpawned;
    fade.amount = mark.m_Amount;
    fade.delayToDecay = mark.m_DelayToDecay;
    fade.decayFactor = mark.m_DecayFactor;
    fade.alpha = mark.m_AlphaSlot;
    fade.mark = &mark;
    mark.m_System = this;
    mark.m_SystemIndex = fades_.size();
    if (freeSlots_.empty()) {
        mark.m_SystemSlot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        mark.m_SystemSlot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    if (++lastStay_ == 0) ++lastStay_;  // 0 means none
    slots_[mark.m_SystemSlot] = {static_cast<uint32_t>(mark.m_SystemIndex), lastStay_};
    fades_.push_back(fade);
    ++count_;
}

FloorBurnedSystem::Ticket FloorBurnedSystem::TicketOf(const EffectFloorBurned& mark) const {
    if (mark.m_System != this) return {};
    return {mark.m_SystemSlot, slots_[mark.m_SystemSlot].stay};
}

bool FloorBurnedSystem::SetAmount(Ticket ticket, float value) {
    if (!Holds(ticket)) return false;
    Show(fades_[slots_[ticket.slot].row], value);
    return true;
}

void FloorBurnedSystem::Show(Fade& fade, float value) {
    fade.amount = value;
    if (fade.alpha) *fade.alpha = value;
    if (value <= 0.0f) fade.mark->ReturnToPool();
}

void FloorBurnedSystem::Remove(EffectFloorBurned& mark) {
    if (mark.m_System != this) return;
    // the mark keeps where its fade stood, for whoever looks at it while it waits in the pool
    Fade& fade = fades_[mark.m_SystemIndex];
    mark.m_TimeSinceSpawned = fade.timeSinceSpawned;
    mark.m_Amount = fade.amount;
    fade.mark = nullptr;
    slots_[mark.m_SystemSlot].stay = 0;
    freeSlots_.push_back(mark.m_SystemSlot);
    mark.m_System = nullptr;
    --count_;
    ++holes_;
}

void FloorBurnedSystem::BeforeUpdate() {
    // gameplay time: the marks hold while the game is paused
    const float dt = engine::Time::GameDeltaTime();
    if (dt <= 0.0f) return;
    // the row closes up once a quarter of it is holes: moving every entry up on each removal
    // would write to each patch or mark that follows, all over memory
    if (holes_ * 4 > fades_.size()) Compact();
    // by index: a mark that goes back to the pool leaves a hole, and the row keeps its place
    const size_t count = fades_.size();
    for (size_t i = 0; i < count; ++i) {
        Fade& fade = fades_[i];
        if (!fade.mark) continue;
        fade.timeSinceSpawned += dt;
        if (fade.timeSinceSpawned < fade.delayToDecay) continue;
        Show(fade, fade.amount - fade.decayFactor * dt);
    }
}

void FloorBurnedSystem::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < fades_.size(); ++i) {
        if (!fades_[i].mark) continue;
        EffectFloorBurned& mark = *fades_[i].mark;
        mark.m_SystemIndex = out;
        slots_[mark.m_SystemSlot].row = static_cast<uint32_t>(out);
        fades_[out++] = fades_[i];
    }
    fades_.resize(out);
    holes_ = 0;
}

}  // namespace game
