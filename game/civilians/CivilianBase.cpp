/*
 * Happy records the cheer even when no animator can show it, and enabling the civilian clears that
 * record, so one enabled again starts without a cheer.
 */
#include "game/civilians/CivilianBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/presentation/Animator.h"

namespace game {

void CivilianBase::OnEnable() { m_HasCheered = false; }

void CivilianBase::Happy() {
    engine::Log::Info("[CivilianBase] Happy");
    m_HasCheered = true;
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger(c_HappyTrigger);
    else
        engine::Log::Warning("[CivilianBase] {} has no animator; it cheers unseen", GetGameObject().Name());
}

}  // namespace game
