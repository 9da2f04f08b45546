#include "game/ui/UIStageProgression.h"

#include <fmt/format.h>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/SpawnController.h"

namespace game {

void UIStageProgression::Inject(engine::Container& container) {
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
}

void UIStageProgression::Start() {
    SpawnController* spawner = m_SpawnController.Get();
    if (!spawner) {
        engine::Log::Error("[UIStageProgression] {}: m_SpawnController is not set; the bar stays empty",
                           GetGameObject().Name());
        m_ReportedSpawner = true;
        return;
    }
    if (engine::TextLabel* label = m_StageLabel.Get())
        label->SetText(fmt::format("STAGE {}", spawner->CurrentStageNumber() + 1));
    m_TotalGameTime = spawner->TotalStageTime();
}

void UIStageProgression::Update() {
    SpawnController* spawner = m_SpawnController.Get();
    if (!spawner) {
        if (!m_ReportedSpawner) {
            engine::Log::Error("[UIStageProgression] {}: the spawner is gone", GetGameObject().Name());
            m_ReportedSpawner = true;
        }
        return;
    }
    const float gameTime = spawner->GameTime();
    // a schedule of no length is complete from the start
    const float fill = m_TotalGameTime > 0.0f ? gameTime / m_TotalGameTime : 1.0f;
    if (engine::Image* image = m_Fill.Get()) image->SetFillAmount(fill);
    if (gameTime >= m_TotalGameTime) GetGameObject().SetActive(false);
}

}  // namespace game
