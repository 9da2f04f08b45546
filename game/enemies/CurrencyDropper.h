#pragma once

#include "engine/core/Component.h"
#include "game/Currency.h"

namespace game {

class CollectableCoin;
class TemplateFactory;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// Drops a killed enemy's coins around it, grown by the coin bonus pair. Each coin carries the
// whole value; the number of coins is the value's whole part (at least one).
class CurrencyDropper : public engine::Component {
public:
    // Editor-set.
    UpgradeDataPassive* m_CurrencyUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_CurrencyUpgradePermanent = nullptr;
    CollectableCoin* m_Coin = nullptr;

    // Injected.
    engine::Ref<TemplateFactory> m_Factory;

    void Inject(engine::Container& container) override;

    // The currency is always coins, the only one there is.
    void DropCurrency(Currency currency, float amount);

private:
    engine::GameObject* TakeCoin();

};

}  // namespace game
