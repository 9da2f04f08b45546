#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class MeshHolder;
}

namespace game {

// A flip-book of meshes at m_Speed frames per second, from m_StartFrame at each enable. Past the
// last mesh it raises OnFinish; without m_Loop it then stays on the last mesh and raises OnFinish
// every frame while enabled, with m_Loop it starts again at mesh 0.
class MeshAnimator : public engine::Behaviour {
public:
    std::vector<std::string> m_MeshesSequence;
    float m_Speed = 10.0f;
    int m_StartFrame = 0;
    bool m_Loop = false;

    engine::Event<> OnStart;
    engine::Event<> OnFinish;

    float CurrentFrame() const { return m_CurrentFrame; }
    // The mesh shown now, -1 when none.
    int ShownMesh() const { return m_ShownMesh; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Show(int index);

    engine::MeshHolder* m_MeshFilter = nullptr;
    float m_CurrentFrame = 0.0f;
    int m_ShownMesh = -1;
};

}  // namespace game
