#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Container;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class SpawnController;

// Names the stage and fills a bar with the spawner's schedule clock; hides itself for the rest of
// the scene once the clock has reached the length of the timed waves.
class UIStageProgression : public engine::Behaviour {
public:
    // Set in the editor, or taken from the scene bindings when left empty.
    engine::Ref<SpawnController> m_SpawnController;
    engine::Ref<engine::Image> m_Fill;
    engine::Ref<engine::TextLabel> m_StageLabel;

    void Inject(engine::Container& container) override;

    float TotalGameTime() const { return m_TotalGameTime; }

protected:
    void Start() override;
    void Update() override;

private:
    float m_TotalGameTime = 0.0f;
};

}  // namespace game
