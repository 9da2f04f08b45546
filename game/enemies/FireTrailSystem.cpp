#include "game/enemies/FireTrailSystem.h"

#include "game/enemies/EnemyFireTrail.h"

namespace game {

void FireTrailSystem::Add(EnemyFireTrail& patch) {
    if (patch.m_System == this) return;
    patch.m_System = this;
    patch.m_SystemIndex = patches_.size();
    patches_.push_back(&patch);
    ++count_;
}

void FireTrailSystem::Remove(EnemyFireTrail& patch) {
    if (patch.m_System != this) return;
    patches_[patch.m_SystemIndex] = nullptr;
    patch.m_System = nullptr;
    --count_;
    ++holes_;  // closed by a later pass: a removal costs the same however many patches burn
}

void FireTrailSystem::FrameTasks() {
    // the row closes up once a quarter of it is holes: moving every entry up on each removal
    // would write to each patch or mark that follows, all over memory
    if (holes_ * 4 > patches_.size()) Compact();
    const size_t count = patches_.size();
    for (size_t i = 0; i < count; ++i)
        if (EnemyFireTrail* patch = patches_[i]) patch->FrameStep();
}

void FireTrailSystem::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < patches_.size(); ++i) {
        EnemyFireTrail* patch = patches_[i];
        if (!patch) continue;
        patch->m_SystemIndex = out;
        patches_[out++] = patch;
    }
    patches_.resize(out);
    holes_ = 0;
}

}  // namespace game
