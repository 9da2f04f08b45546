#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

// Someone waiting in a burning building. The building shows and hides its civilians; when the
// building is rescued they cheer.
class CivilianBase : public engine::Behaviour {
public:
    static constexpr const char* c_HappyTrigger = "Happy";

    engine::Ref<engine::Animator> m_Animator;

    // Cheers: the animator's "Happy" trigger.
    void Happy();
    bool HasCheered() const { return m_HasCheered; }

protected:
    void OnEnable() override;

private:
    bool m_HasCheered = false;
};

}  // namespace game
