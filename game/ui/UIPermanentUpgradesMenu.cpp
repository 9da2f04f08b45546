/*
 * Fills the shop with rows in a coroutine and passes their purchases on to analytics. Each row is
 * taken from the pool, placed under the container and given its upgrade, and the subscription to
 * its purchase event is kept beside the list of rows.
 */
#include "game/ui/UIPermanentUpgradesMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace game {

void UIPermanentUpgradesMenu::Start() { BuildTask = StartTask(BuildList()); }

int UIPermanentUpgradesMenu::TotalLevels() const {
    int total = 0;
    for (const UpgradeDataPermanentPassive* upgrade : m_PermanentUpgrades)
        if (upgrade) total += upgrade->Level();
    return total;
}

engine::Task UIPermanentUpgradesMenu::BuildList() {
    co_await engine::NextFrame();
    UIPermanentUpgradeItem* rowTemplate = m_PermanentUpgradeItemTemplate;
    engine::RectTransform* container = m_UpgradeItemContainer.Get();
    if (!rowTemplate || !container) {
        engine::Log::Error("[UIPermanentUpgradesMenu] {}: the row template or the container is not set; the shop stays empty",
                           GetGameObject().Name());
        co_return;
    }
    for (UpgradeDataPermanentPassive* upgrade : m_PermanentUpgrades) {
        // Empty entries and rows the pool does not give are left out, so an index into m_Items
        // need not match one into m_PermanentUpgrades.
        if (!upgrade) continue;
        auto* row = rowTemplate->GetFromPoolAs<UIPermanentUpgradeItem>();
        if (!row) continue;
        engine::Transform& transform = row->GetTransform();
        transform.SetParent(&container->GetTransform(), false);
        // Scale and position are relative to the parent, so they are reset after the row has been
        // put under the container.
        transform.SetLocalScale(engine::vec3(1.0f));
        transform.SetLocalPosition(engine::vec3(0.0f));
        row->Setup(upgrade);
        m_Purchases.push_back(row->OnPurchased.Connect([this](UpgradeDataPermanentPassive* bought) { Purchased(bought); }));
        m_Items.emplace_back(row);
    }
}

void UIPermanentUpgradesMenu::Purchased(UpgradeDataPermanentPassive* upgrade) {
    if (!upgrade) return;
    // The row raises its event after the upgrade: a first purchase arrives with Level() at 1 and
    // is reported as 0, while the total already includes it.
    AnalyticsHelper::PermanentUpgradePurchased(upgrade->Title(), upgrade->Level() - 1, TotalLevels());
}

}  // namespace game
