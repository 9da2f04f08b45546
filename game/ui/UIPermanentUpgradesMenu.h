#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIPermanentUpgradeItem;
class UpgradeDataPermanentPassive;

// The permanent upgrade shop's list: one row per upgrade, in display order, made from the row
// template (through the pool) one frame after the menu starts. Each purchase is reported to
// analytics with the upgrade's level before it and the total of levels bought over the list.
class UIPermanentUpgradesMenu : public engine::Behaviour {
public:
    UIPermanentUpgradeItem* m_PermanentUpgradeItemTemplate = nullptr;  // a template object's row
    engine::Ref<engine::RectTransform> m_UpgradeItemContainer;
    std::vector<UpgradeDataPermanentPassive*> m_PermanentUpgrades;

    // The rows made, in order.
    const std::vector<engine::Ref<UIPermanentUpgradeItem>>& Items() const { return m_Items; }
    // The sum of the levels of every upgrade of the list.
    int TotalLevels() const;

    engine::TaskHandle BuildTask;

protected:
    void Start() override;

private:
    engine::Task BuildList();
    void Purchased(UpgradeDataPermanentPassive* upgrade);

    std::vector<engine::Ref<UIPermanentUpgradeItem>> m_Items;
    std::vector<engine::Subscription> m_Purchases;
};

}  // namespace game
