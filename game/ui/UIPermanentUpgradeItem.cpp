/*
 * Shows one permanent upgrade and sells its next level. Setup stores the upgrade and fills the
 * row; while the row is enabled, each currency update rechecks the price's colour and the button.
 * A purchase takes the coins, raises the level, refreshes the labels and then tells the listeners,
 * in that order. The upgrade is null until Setup, and the refresh methods allow for that because
 * the row can be enabled first.
 */
#include "game/ui/UIPermanentUpgradeItem.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/audio/GameSounds.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/upgrades/DecimalFormat.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace game {

namespace {

std::string UpperCase(std::string text) {
    // toupper is undefined for negative values other than EOF, and bytes above 127 are negative
    // where char is signed, hence the cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

float UIPermanentUpgradeItem::Shown(const UpgradeDataPermanentPassive& upgrade, float value) {
    // A percentage is held as a multiplier: 1.25 shows as 25.
    return upgrade.IsPercentage() ? (value - 1.0f) * 100.0f : value;
}

std::string UIPermanentUpgradeItem::ValueText(const UpgradeDataPermanentPassive& upgrade, float value) {
    return fmt::format("+{}{}", FormatOneDecimal(Shown(upgrade, value)), upgrade.UnitSymbol());
}

void UIPermanentUpgradeItem::OnEnable() {
    m_WalletChanged = Wallet<Currency>::OnCurrencyUpdated.Connect([this] { UpdateAffordability(); });
    // Updates raised while the row was disabled went unheard, so the row catches up at once.
    UpdateAffordability();
}

void UIPermanentUpgradeItem::OnDisable() { m_WalletChanged = {}; }

void UIPermanentUpgradeItem::Setup(UpgradeDataPermanentPassive* upgrade) {
    // A null upgrade is stored as well, which makes CanBuy refuse; the labels keep their earlier
    // text.
    m_Upgrade = upgrade;
    if (!upgrade) {
        engine::Log::Error("[UIPermanentUpgradeItem] {} was given no upgrade to show", GetGameObject().Name());
        return;
    }
    if (engine::Image* icon = m_UpgradeIcon.Get()) {
        const std::optional<engine::Picture> picture = upgrade->Icon();
        // A reused row may still have another upgrade's picture, so the image is switched both off
        // and on here.
        icon->SetEnabled(picture.has_value());
        if (picture) icon->SetSprite(picture->sprite);
    }
    if (engine::TextLabel* name = m_UpgradeDescription.Get()) name->SetText(UpperCase(upgrade->Title()));
    UpdateLabels();
}

bool UIPermanentUpgradeItem::CanBuy() const {
    // The maximum is tested before NextBonus is read, since there is no next level to price at the
    // top.
    return m_Upgrade && !m_Upgrade->IsAtMaxLevel() &&
           Wallet<Currency>::GetCurrency(Currency::COIN) >= m_Upgrade->NextBonus().Cost();
}

void UIPermanentUpgradeItem::BuyUpgrade() {
    UpgradeDataPermanentPassive* upgrade = m_Upgrade;
    if (!CanBuy()) return;
    {
        // the coins and the level go to disk in one write: a kill between them can't take the
        // coins and leave the level, or the other way round
        engine::Settings::Batch purchase(engine::Settings::Current());
        // The price has to be taken before Upgrade, because afterwards NextBonus means the level
        // after the one bought.
        Wallet<Currency>::RemoveCurrency(Currency::COIN, upgrade->NextBonus().Cost());
        upgrade->Upgrade();
    }
    GameSounds::Play(GameSound::Purchase);
    UpdateLabels();
    // Listeners run once the level has risen, so Level() already counts this purchase.
    OnPurchased.Raise(upgrade);
}

void UIPermanentUpgradeItem::UpdateLabels() {
    const UpgradeDataPermanentPassive* upgrade = m_Upgrade;
    if (!upgrade) return;
    const bool atMax = upgrade->IsAtMaxLevel();
    const float value = atMax ? upgrade->CurrentBonus().Value() : upgrade->NextBonus().Value();
    if (engine::TextLabel* cost = m_CostValueLabel.Get())
        cost->SetText(atMax ? std::string(c_MaxLevelText) : fmt::format("{}", upgrade->NextBonus().Cost()));
    if (engine::TextLabel* label = m_UpgradeValueLabel.Get()) label->SetText(ValueText(*upgrade, value));
    if (engine::TextLabel* level = m_LevelLabel.Get())
        level->SetText(fmt::format("LVL {}/{}", upgrade->Level(), upgrade->MaxLevel()));
    UpdateAffordability();
}

void UIPermanentUpgradeItem::UpdateAffordability() {
    const UpgradeDataPermanentPassive* upgrade = m_Upgrade;
    if (!upgrade) return;
    const bool canBuy = CanBuy();
    // CanBuy is false both at the maximum and for want of coins, so the maximum is tested
    // separately to get its own colour.
    if (engine::TextLabel* cost = m_CostValueLabel.Get())
        cost->SetColor(upgrade->IsAtMaxLevel() ? c_MaxLevelColor : (canBuy ? c_AffordableColor : c_RefusedColor));
    if (ExtendedButton* button = m_BuyButton.Get()) button->SetInteractable(canBuy);
}

}  // namespace game
