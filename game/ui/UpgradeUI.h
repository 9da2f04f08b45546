#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/upgrades/RarityLevel.h"

namespace engine {
class RectTransform;
}

namespace game {

class UpgradeDataBase;
class UpgradeItemUI;

// The upgrade choice on screen: one card per option, made from the common or the rare card
// template by the option's rarity, inside the cards' container. Cards are made on demand, kept
// for the rest of the scene and used again; a card keeps its place among the container's children,
// so cards sit on screen in the order they were made. A tap on a card raises its upgrade's level,
// then this screen announces the pick and hides itself; hiding puts every card away.
//
// On a desktop the keys 1, 2 and 3 pick the cards in screen order (top to bottom, then left to
// right), as a tap on that card would; each card shows its key.
class UpgradeUI : public engine::Behaviour {
public:
    // Raised once per pick, after the chosen upgrade's level was raised.
    engine::Event<UpgradeDataBase*> OnUpgradedSelected;

    // The two card templates (template objects loaded by resource path).
    UpgradeItemUI* m_UpgradeTemplateCommon = nullptr;
    UpgradeItemUI* m_UpgradeTemplateRare = nullptr;
    engine::Ref<engine::RectTransform> m_UpgradeParent;

    // The cards made for each rarity, in order of making.
    std::map<RarityLevel, std::vector<engine::Ref<UpgradeItemUI>>> UpgradeUIs;
    // The cards on screen now, in the order of the options.
    std::vector<engine::Ref<UpgradeItemUI>> ActiveUpgrades;

    // The screen's object is active.
    bool IsShowing() const;
    // Fills one card per upgrade and shows the screen.
    void Show(const std::vector<UpgradeDataBase*>& upgrades);
    // Hides the screen without a pick.
    void Hide();

    UpgradeItemUI* GetTemplate(RarityLevel rarity) const;

    // The cards on screen, top to bottom and then left to right.
    std::vector<UpgradeItemUI*> CardsInScreenOrder() const;
    // Picks the card at `index` of the screen order as a tap on it would; false when there is none.
    bool PickInScreenOrder(size_t index);

protected:
    void Update() override;
    void OnDisable() override;

private:
    // The first card of that rarity not in use, made when there is none.
    UpgradeItemUI* FreeCard(RarityLevel rarity);
    UpgradeItemUI* MakeCard(RarityLevel rarity);
    void CardSelected(UpgradeDataBase* upgrade);
    void NumberCards();

    std::vector<engine::Subscription> m_CardPicks;
};

}  // namespace game
