/*
 * Drives a stage bar from the spawner's clock. Start names the stage and reads the total time
 * once; Update divides the clock by that total each frame until it switches the object off.
 */
#include "game/ui/UIStageProgression.h"

#include <fmt/format.h>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/SpawnController.h"

namespace game {

void UIStageProgression::Inject(engine::Container& container) {
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
}

void UIStageProgression::Start() {
    SpawnController* spawner = m_SpawnController.Get();
    if (!engine::MissingReference::Check(*this, spawner, "UIStageProgression", "m_SpawnController", "the bar stays empty"))
        return;
    // Stage number 0 reads "STAGE 1".
    if (engine::TextLabel* label = m_StageLabel.Get())
        label->SetText(fmt::format("STAGE {}", spawner->CurrentStageNumber() + 1));
    m_TotalGameTime = spawner->TotalStageTime();
}

void UIStageProgression::Update() {
    SpawnController* spawner = m_SpawnController.Get();
    if (!engine::MissingReference::Check(*this, spawner, "UIStageProgression", "m_SpawnController", "the bar stays empty"))
        return;
    const float gameTime = spawner->GameTime();
    // a schedule of no length is complete from the start
    const float fill = m_TotalGameTime > 0.0f ? gameTime / m_TotalGameTime : 1.0f;
    if (engine::Image* image = m_Fill.Get()) image->SetFillAmount(fill);
    // Tested after the fill is written, so the bar gets its last amount first. With a total of 0
    // and the clock at 0 the bar is hidden on its first update.
    if (gameTime >= m_TotalGameTime) GetGameObject().SetActive(false);
}

}  // namespace game
