#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/utils/PoolableComponent.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class ExtendedButton;
class UpgradeDataPermanentPassive;

// One row of the permanent upgrade shop: the upgrade's icon, its name in capitals, its level, the
// total value of its next level and that level's price; its buy button buys the next level when
// the wallet holds enough coins. At the maximum the price reads "MAX LEVEL" and the value is the
// last level's. A row the wallet can't pay for shows its price in the refused colour and its button
// greys out; rows follow the wallet, so a purchase elsewhere updates them all.
class UIPermanentUpgradeItem : public PoolableComponent {
public:
    static constexpr const char* c_MaxLevelText = "MAX LEVEL";
    static constexpr engine::vec4 c_AffordableColor{1.0f, 0.86f, 0.3f, 1.0f};
    static constexpr engine::vec4 c_RefusedColor{1.0f, 0.42f, 0.36f, 1.0f};
    static constexpr engine::vec4 c_MaxLevelColor{0.55f, 0.9f, 0.6f, 1.0f};

    engine::Event<UpgradeDataPermanentPassive*> OnPurchased;

    engine::Ref<engine::Image> m_UpgradeIcon;
    engine::Ref<engine::TextLabel> m_UpgradeDescription;
    engine::Ref<engine::TextLabel> m_UpgradeValueLabel;
    engine::Ref<engine::TextLabel> m_CostValueLabel;
    engine::Ref<engine::TextLabel> m_LevelLabel;  // optional: "LVL 2/5"
    engine::Ref<ExtendedButton> m_BuyButton;      // optional: greyed out when nothing can be bought

    void Setup(UpgradeDataPermanentPassive* upgrade);
    // The buy button: buys the next level if there is one and the wallet can pay for it; otherwise
    // nothing happens.
    void BuyUpgrade();

    UpgradeDataPermanentPassive* Upgrade() const { return m_Upgrade; }
    // The next level exists and the wallet holds its price.
    bool CanBuy() const;
    // The number a value label shows for a bonus value: (v - 1) x 100 for a percentage.
    static float Shown(const UpgradeDataPermanentPassive& upgrade, float value);
    // "+25%", "+1.5": the value label's text.
    static std::string ValueText(const UpgradeDataPermanentPassive& upgrade, float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateLabels();
    void UpdateAffordability();

    UpgradeDataPermanentPassive* m_Upgrade = nullptr;
    engine::Subscription m_WalletChanged;
};

}  // namespace game
