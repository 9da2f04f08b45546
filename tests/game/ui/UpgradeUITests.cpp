/*
 * Drives the upgrade choice screen through its cards: Show() puts upgrades on cards, a pick by
 * button or number key raises that upgrade and closes the screen, and Hide() puts the cards away
 * for later use. Cards are kept in a list per rarity, so much of the testing is about what a card
 * might carry over from one showing to the next: listeners, icon, scale and highlight. Frames are
 * run in between because the opening, the keys and the pointer take effect as frames pass.
 */
#include "game/ui/UpgradeUI.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/upgrades/ChoiceFixture.h"
#include "tests/support/EventSpy.h"

namespace choicetest {
namespace {

using game::RarityLevel;
using game::UpgradeDataBase;
using game::UpgradeItemUI;

class UpgradeUITest : public ChoiceFixture {
protected:
    void SetUp() override { Load(); }

    const std::vector<engine::Ref<UpgradeItemUI>>& Made(RarityLevel rarity) { return screen->UpgradeUIs[rarity]; }
    // Looks a card up by the upgrade it shows now; null when that upgrade is not on screen, as
    // after Hide() has emptied ActiveUpgrades.
    UpgradeItemUI* CardOf(const UpgradeDataBase* upgrade) {
        for (const auto& card : screen->ActiveUpgrades)
            if (card && card->Data() == upgrade) return card.Get();
        return nullptr;
    }
    // Press and release get a frame each, so the same key counts as a new press the next time, as
    // Digit3 does below.
    void PressKey(engine::Key key) {
        engine.GetInput().Feed().PressKey(key);
        Frames(1);
        engine.GetInput().Feed().ReleaseKey(key);
        Frames(1);
    }
};

TEST_F(UpgradeUITest, CardsAreMadePerRarityOnlyWhenNoneIsFreeAndUsedAgain) {
    UpgradeDataBase* common1 = &Upgrade("Common1");
    UpgradeDataBase* common2 = &Upgrade("Common2");
    UpgradeDataBase* rare = &Upgrade("Rare", 5, 1, RarityLevel::RARE);

    screen->Show({common1, common2});
    ASSERT_EQ(Made(RarityLevel::COMMON).size(), 2u);
    UpgradeItemUI* firstCommon = Made(RarityLevel::COMMON)[0].Get();
    EXPECT_TRUE(Made(RarityLevel::RARE).empty());
    screen->Hide();
    for (const auto& card : Made(RarityLevel::COMMON)) EXPECT_FALSE(card->GetGameObject().ActiveSelf()) << "put away";
    EXPECT_TRUE(screen->ActiveUpgrades.empty());

    // Both common cards are free here and one is needed, so the first made is taken; the rare
    // upgrade can't borrow the other and gets a card of its own.
    screen->Show({rare, common1});
    EXPECT_EQ(Made(RarityLevel::COMMON).size(), 2u) << "a free common card is used again";
    ASSERT_EQ(Made(RarityLevel::RARE).size(), 1u);
    EXPECT_EQ(CardOf(common1), firstCommon);
    EXPECT_EQ(CardOf(rare), Made(RarityLevel::RARE)[0].Get());
    EXPECT_NE(CardOf(rare)->GetGameObject().Name(), firstCommon->GetGameObject().Name()) << "the rare card has its own template";
    EXPECT_FALSE(Made(RarityLevel::COMMON)[1]->GetGameObject().ActiveSelf()) << "the second common card stays away";
}

TEST_F(UpgradeUITest, ACardShowsTitleIconLevelBadgeAndTheNextLevel) {
    struct Case {
        int level;
        const char* levelText;
        bool badge;
        const char* bonus;
    };
    // The factor at level 2 is 1.2, shown as 20%, and level 3 adds 0.1, shown as + 10%. Level 5 is
    // the default maximum of Upgrade(), so there is no next step to show.
    const Case cases[] = {{0, "LVL 0", true, "0% + 10%"}, {2, "LVL 2", false, "20% + 10%"}, {5, "LVL 5", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        game::UpgradeDataPassive& upgrade = Upgrade("Lucky Coin " + std::to_string(c.level));
        for (int i = 0; i < c.level; ++i) upgrade.Upgrade();
        screen->Show({&upgrade});
        UpgradeItemUI* card = CardOf(&upgrade);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->m_Title->Text(), "LUCKY COIN " + std::to_string(c.level));
        EXPECT_EQ(card->m_Level->Text(), c.levelText);
        EXPECT_EQ(card->m_NewTag->ActiveSelf(), c.badge);
        EXPECT_EQ(card->m_Bonus->Text(), c.bonus);
        EXPECT_EQ(card->m_Icon->Sprite(), content::UpgradeIcons::c_Coins);
        EXPECT_TRUE(card->m_Icon->Enabled());
        screen->Hide();
    }
}

TEST_F(UpgradeUITest, AnIconNobodyDrawsLeavesTheCardWithoutOneAndIsReported) {
    game::UpgradeDataPassive& upgrade = Upgrade("Odd");
    // The sprite is looked up while the card is being shown, so the name can still be changed
    // here. A failed lookup switches the image off, and the next Show() has to switch it on again.
    upgrade.m_IconName = "Icons/NoSuchIcon";
    engine::LogCapture log;
    screen->Show({&upgrade});
    EXPECT_FALSE(CardOf(&upgrade)->m_Icon->Enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resource not found: Icons/NoSuchIcon"));
    screen->Hide();
    game::UpgradeDataPassive& fine = Upgrade("Fine");
    screen->Show({&fine});
    EXPECT_TRUE(CardOf(&fine)->m_Icon->Enabled()) << "the card used again shows its next icon";
}

TEST_F(UpgradeUITest, APickRaisesTheLevelOnceAndIsAnnouncedOnceHoweverOftenTheCardWasShown) {
    // Ten levels leave room for six picks. The same card serves each round, so a listener added
    // again at every Show() would raise the level twice in round 2.
    game::UpgradeDataPassive& upgrade = Upgrade("Often", 10);
    testsupport::EventSpy picks(screen->OnUpgradedSelected);
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        screen->Show({&upgrade});
        Frames(1);
        CardOf(&upgrade)->m_Button->Press();
        EXPECT_EQ(upgrade.Level(), round);
        EXPECT_EQ(picks.Count(), static_cast<size_t>(round));
        EXPECT_EQ(picks.Arg<0>(), &upgrade);
        EXPECT_FALSE(screen->IsShowing());
    }
    EXPECT_EQ(Made(RarityLevel::COMMON).size(), 1u);
}

TEST_F(UpgradeUITest, ACardShownAgainStartsAtRestAndPlaysItsOpeningAgain) {
    game::UpgradeDataPassive& upgrade = Upgrade("Twice");
    for (int round = 0; round < 2; ++round) {
        screen->Show({&upgrade});
        UpgradeItemUI* card = CardOf(&upgrade);
        EXPECT_EQ(card->GetTransform().LocalScale(), engine::vec3(1.0f));
        engine::FeedbackPlayer* open = card->m_OpenFeedback.Get();
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(open->IsPlaying()) << "the opening waits one frame";
        Frames(1);
        EXPECT_TRUE(open->IsPlaying());
        // Lets the opening run a little before hiding, so the second round shows whether the scale
        // and the feedback are put back.
        Frames(3);
        screen->Hide();
    }
}

TEST_F(UpgradeUITest, KeysOneToThreePickTheCardsInScreenOrder) {
    UpgradeDataBase* first = &Upgrade("First");
    UpgradeDataBase* second = &Upgrade("Second");
    UpgradeDataBase* rare = &Upgrade("Shiny", 5, 1, RarityLevel::RARE);
    // the rare card is made after the commons, so it stands below them whatever the option order
    screen->Show({rare, first, second});
    Frames(1);
    const std::vector<UpgradeItemUI*> order = screen->CardsInScreenOrder();
    ASSERT_EQ(order.size(), 3u);
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const float above = order[i]->GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect().Center().y;
        const float below = order[i + 1]->GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect().Center().y;
        EXPECT_GT(above, below);
        EXPECT_EQ(order[i]->m_KeyHint->Text(), std::to_string(i + 1));
    }
    // Taken before the key press, because the pick closes the screen and puts the cards away.
    UpgradeDataBase* third = order[2]->Data();
    PressKey(engine::Key::Digit3);
    EXPECT_EQ(third->Level(), 1);
    EXPECT_EQ(first->Level() + second->Level() + rare->Level(), 1);
    EXPECT_FALSE(screen->IsShowing());

    // a key with no card under it does nothing
    const int before = first->Level() + second->Level();
    screen->Show({first, second});
    Frames(1);
    PressKey(engine::Key::Digit3);
    EXPECT_TRUE(screen->IsShowing());
    PressKey(engine::Key::Digit1);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(first->Level() + second->Level(), before + 1);
}

TEST_F(UpgradeUITest, TheCardUnderThePointerIsHighlightedAndPutAwayUnlit) {
    UpgradeDataBase* first = &Upgrade("First");
    UpgradeDataBase* second = &Upgrade("Second");
    screen->Show({first, second});
    Frames(1);
    UpgradeItemUI* top = screen->CardsInScreenOrder()[0];
    engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Mouse);
    engine.GetInput().Feed().MovePointer(top->GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect().Center());
    Frames(2);
    EXPECT_TRUE(top->IsHighlighted());
    EXPECT_FALSE(screen->CardsInScreenOrder()[1]->IsHighlighted());
    // Hidden while the pointer is still over the card, so the highlight can't have been cleared by
    // the pointer leaving first. Cards are kept, not destroyed, which is why top can still be read
    // afterwards.
    screen->Hide();
    engine.GetInput().Feed().MovePointer({0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(top->IsHighlighted()) << "a card put away under the pointer comes back unlit";
}

}  // namespace
}  // namespace choicetest
