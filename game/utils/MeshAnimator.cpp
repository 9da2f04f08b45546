/*
 * Steps a mesh holder through a list of meshes by means of a fractional frame position. Enabling
 * resets the position and shows the start mesh; updates advance it by speed times frame time and
 * swap the mesh only when its whole part changes.
 */
#include "game/utils/MeshAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/presentation/MeshHolder.h"

namespace game {

void MeshAnimator::Awake() { m_MeshFilter = GetComponent<engine::MeshHolder>(); }

void MeshAnimator::OnEnable() {
    if (m_MeshesSequence.empty()) return;  // shows nothing and raises nothing
    m_CurrentFrame = static_cast<float>(m_StartFrame);
    Show(m_StartFrame);
    OnStart.Raise();
}

void MeshAnimator::Start() {
    if (m_MeshesSequence.empty()) SetEnabled(false);
    if (!m_MeshFilter)
        engine::Log::Warning("[MeshAnimator] {} has no mesh holder; its frames show nowhere", GetGameObject().Name());
}

void MeshAnimator::Update() {
    const int count = static_cast<int>(m_MeshesSequence.size());
    if (count == 0) return;
    const int old = static_cast<int>(std::floor(m_CurrentFrame));
    // At speed 10 a frame of 0.02 seconds adds 0.2, so 2.9 becomes 3.1 and mesh 3 is shown; a long
    // frame can skip meshes.
    m_CurrentFrame += m_Speed * engine::Time::FrameDuration();
    int now = static_cast<int>(std::floor(m_CurrentFrame));
    if (now >= count) {
        OnFinish.Raise();
        if (!m_Loop) {
            // the frame stays where it ran to; the last mesh stays on
            return;
        }
        // The overshoot is dropped: with 4 meshes, 4.1 becomes 0, not 0.1.
        m_CurrentFrame = 0.0f;
        now = 0;
    }
    if (now != old) Show(now);
}

void MeshAnimator::Show(int index) {
    if (index < 0 || index >= static_cast<int>(m_MeshesSequence.size())) return;
    m_ShownMesh = index;
    if (m_MeshFilter) m_MeshFilter->SetMesh(m_MeshesSequence[static_cast<size_t>(index)]);
}

}  // namespace game
