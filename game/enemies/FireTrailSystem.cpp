#include "game/enemies/FireTrailSystem.h"

#include "engine/core/Time.h"
#include "game/enemies/EnemyFireTrail.h"

namespace game {

void FireTrailSystem::Add(EnemyFireTrail& patch) {
    if (patch.m_System != this) {
        patch.m_System = this;
        patch.m_SystemIndex = steps_.size();
        steps_.emplace_back();
        ++count_;
    }
    // the burn-out starts its delay; the scorch mark comes in the next frame
    Steps& steps = steps_[patch.m_SystemIndex];
    steps = Steps{};
    steps.patch = &patch;
    steps.enabledFrame = engine::Time::FrameCount();
    steps.delayToDecay = patch.m_DelayToDecay;
    steps.lastTimeTookDamage = patch.m_LastTimeTookDamage;
    steps.timeWithoutDamage = patch.c_TimeWithoutDamage;
    steps.decay = DecayStep::Delay;
}

void FireTrailSystem::Remove(EnemyFireTrail& patch) {
    if (patch.m_System != this) return;
    steps_[patch.m_SystemIndex].patch = nullptr;
    patch.m_System = nullptr;
    --count_;
    ++holes_;  // closed by a later pass: a removal costs the same however many patches burn
}

void FireTrailSystem::FrameTasks() {
    // the row closes up once a quarter of it is holes: moving every entry up on each removal
    // would write to each patch that follows, all over memory
    if (holes_ * 4 > steps_.size()) Compact();
    const uint64_t frame = engine::Time::FrameCount();
    const size_t count = steps_.size();
    for (size_t i = 0; i < count; ++i) {
        Steps& steps = steps_[i];
        if (!steps.patch) continue;
        if (!steps.landed) {
            // where the spawner has placed it by now, in the frame it came
            steps.landed = true;
            steps.patch->SnapToGround();
        }
        // the spawn frame took its step in OnEnable
        if (steps.enabledFrame == frame) continue;
        StepDecay(i);
        // a patch that burned out left the row
        if (steps_[i].patch && steps_[i].scorch != ScorchStep::None) StepScorch(i);
    }
}

void FireTrailSystem::StepDecay(size_t index) {
    Steps& steps = steps_[index];
    if (steps.decay == DecayStep::Delay) {
        if (steps.decayCounter < steps.delayToDecay) {
            steps.decayCounter += engine::Time::GameFrameDuration();  // unpaused time only
            return;
        }
        steps.decay = DecayStep::BurnOut;
    }
    if (steps.decay != DecayStep::BurnOut) return;
    // a patch with no life left has died and left the row: one in it burns on while it rests
    const bool resting = engine::Time::Now() - steps.lastTimeTookDamage >= steps.timeWithoutDamage;
    if (!resting || engine::Time::GamePaused()) return;
    EnemyFireTrail* patch = steps.patch;
    patch->BurnOutStep();
    Steps& after = steps_[index];
    if (after.patch == patch && patch->Life() <= 0.0f) after.decay = DecayStep::None;
}

void FireTrailSystem::StepScorch(size_t index) {
    if (steps_[index].scorch == ScorchStep::TakeMark) {
        steps_[index].scorch = ScorchStep::None;
        steps_[index].patch->TakeScorchMark();
    }
    Steps& steps = steps_[index];
    if (steps.scorch != ScorchStep::FadeIn) return;
    // the fade-in runs on engine time: it is a look, not a gameplay timer
    if (steps.scorchCounter < steps.timeToBurn) {
        steps.scorchCounter += engine::Time::FrameDuration();
        // a mark that went back to the pool meanwhile may already serve another patch
        if (!steps.markSystem->SetAmount(steps.mark, steps.scorchCounter / steps.timeToBurn)) {
            steps.scorch = ScorchStep::None;
            steps.mark = {};
        }
        return;
    }
    steps.markSystem->SetAmount(steps.mark, 1.0f);
    steps.scorch = ScorchStep::None;
    steps.mark = {};
}

void FireTrailSystem::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (!steps_[i].patch) continue;
        steps_[i].patch->m_SystemIndex = out;
        steps_[out++] = steps_[i];
    }
    steps_.resize(out);
    holes_ = 0;
}

}  // namespace game
