#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/ExperienceTable.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UIPlayerExperience.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/settings/GameSettings.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "tests/support/CaseName.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/GameWindowFixture.h"
#include "tests/frontend/UiFit.h"

namespace frontend::testing {
namespace {

// The game's own scene in a window, a second into the run, with the firefighter one level up: the
// choice is on screen, three cards, and it is played with the mouse and the keys as a desktop
// player would.
class LevelUpWindow : public GameWindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        LoadGame(3);
        data_ = installed_.data;
    }

    engine::Container& Container() { return engine_->ActiveScene()->GetContainer(); }
    game::UpgradeController& Controller() { return *Container().TryResolve<game::UpgradeController>(); }
    game::UpgradeUI& Screen() { return *Controller().m_UpgradeUI.Get(); }
    bool Paused() const { return data_->game.gamePaused->Value(); }

    void StartRun() {
        OpenWindow(540, 960);
        PressPlay();
        RunFrames(80);  // the run starts a second after Play
        ASSERT_FALSE(Paused());
    }
    // Starts the run in the window and gains a level worth three cards.
    void OpenChoice() {
        StartRun();
        auto experience = engine_->ActiveScene()->FindComponents<game::PlayerExperience>();
        ASSERT_EQ(experience.size(), 1u);
        experience[0]->m_ChanceToHaveExtraUpgrade = 1.0f;
        data_->game.playerExperience->SetValue(static_cast<float>(data_->game.experienceTable->m_Level[1]));
        RunFrames(20);  // the cards open
        ASSERT_TRUE(Screen().IsShowing());
        ASSERT_TRUE(Paused());
        cards_ = Screen().CardsInScreenOrder();
        ASSERT_EQ(cards_.size(), 3u);
        for (game::UpgradeItemUI* card : cards_) levels_.push_back(card->Data()->Level());
    }

    glm::vec2 CentreOf(const game::UpgradeItemUI* card) const {
        return card->GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect().Center();
    }
    // Only card `picked` went up a level, and the game runs again without the screen.
    void ExpectPicked(size_t picked) {
        for (size_t i = 0; i < cards_.size(); ++i)
            EXPECT_EQ(cards_[i]->Data()->Level(), levels_[i] + (i == picked ? 1 : 0)) << "card " << i + 1;
        EXPECT_FALSE(Screen().IsShowing());
        EXPECT_FALSE(Paused());
    }

    std::shared_ptr<const content::ContentData> data_;
    std::vector<game::UpgradeItemUI*> cards_;
    std::vector<int> levels_;
};

TEST_F(LevelUpWindow, TheExperienceBarFillsItsShareOfTheLevelAcrossTheTopOfTheHud) {
    StartRun();
    const std::vector<int32_t>& thresholds = data_->game.experienceTable->m_Level;
    // halfway from level 2 to level 3, just under the next threshold: no choice comes
    const float total = (thresholds[1] + thresholds[2]) * 0.5f;
    data_->game.playerExperience->SetValue(static_cast<float>(thresholds[1]));
    RunFrames(2);
    Screen().PickInScreenOrder(0);
    data_->game.playerExperience->SetValue(total);
    RunFrames(40);  // past the fill's ease
    ASSERT_FALSE(Screen().IsShowing());
    engine::GameObject* bar = engine_->ActiveScene()->Find("Experience");
    ASSERT_NE(bar, nullptr);
    const engine::Rect rect = bar->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_GT(rect.min.y, engine::Canvas::c_ReferenceHeight - 60.0f) << "the bar runs across the top";
    const float share = (total - thresholds[1]) / static_cast<float>(thresholds[2] - thresholds[1]);
    const float y = rect.min.y + 6.0f;  // under the label's letters
    const Rgb filled = PixelAtReference({rect.min.x + rect.Width() * share * 0.5f, y});
    const Rgb empty = PixelAtReference({rect.min.x + rect.Width() * (share + (1.0f - share) * 0.5f), y});
    EXPECT_GT(filled.b, 200) << filled;
    EXPECT_LT(empty.r + empty.g + empty.b, 200) << empty;
    auto* experienceBar = bar->GetComponent<game::UIPlayerExperience>();
    ASSERT_NE(experienceBar, nullptr);
    EXPECT_EQ(experienceBar->m_LevelLabel->Text(), "LEVEL 2");
}

TEST_F(LevelUpWindow, TheCardsAreDrawnOverTheDarkenedGameAndTheHoveredOneLightsUp) {
    engine::LogCapture log;
    OpenChoice();
    EXPECT_FALSE(log.Contains("[TextureLibrary]")) << "a picture of the choice is missing";
    const glm::vec2 first = CentreOf(cards_[0]);
    const engine::Rect rect = cards_[0]->GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    const glm::vec2 beside{rect.min.x - 12.0f, first.y};  // in the glow's margin, left of the card
    const Rgb unlit = PixelAtReference(beside);

    PushMouseMotion(*runner_, first);
    RunFrames(3);
    EXPECT_TRUE(cards_[0]->IsHighlighted());
    EXPECT_FALSE(cards_[1]->IsHighlighted());
    EXPECT_FALSE(cards_[2]->IsHighlighted());
    const Rgb lit = PixelAtReference(beside);
    EXPECT_GT(lit.r + lit.g + lit.b, unlit.r + unlit.g + unlit.b + 150) << "unlit " << unlit << ", lit " << lit;

    PushMouseMotion(*runner_, CentreOf(cards_[2]));
    RunFrames(2);
    EXPECT_FALSE(cards_[0]->IsHighlighted());
    EXPECT_TRUE(cards_[2]->IsHighlighted());
    EXPECT_TRUE(Screen().IsShowing()) << "hovering picks nothing";
}

TEST_F(LevelUpWindow, AClickOnACardPicksIt) {
    OpenChoice();
    const glm::vec2 second = CentreOf(cards_[1]);
    PushMouseMotion(*runner_, second);
    PushMouse(*runner_, SDL_MOUSEBUTTONDOWN, second);
    RunFrames(2);
    EXPECT_TRUE(Screen().IsShowing()) << "the press alone picks nothing";
    PushMouse(*runner_, SDL_MOUSEBUTTONUP, second);
    RunFrames(2);
    ExpectPicked(1);
}

TEST_F(LevelUpWindow, TheKeyOfACardPicksItInScreenOrder) {
    OpenChoice();
    for (size_t i = 0; i < cards_.size(); ++i) {
        const auto* hint = cards_[i]->m_KeyHint.Get();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->Text(), std::to_string(i + 1));
    }
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_3);
    RunFrames(2);
    PushKey(*runner_, SDL_KEYUP, SDL_SCANCODE_3);
    RunFrames(1);
    ExpectPicked(2);
}

// The choice at each interface scale, in a tall and in a wide window: the heading and the hint over
// the cards, every card and all that is on it on the screen, no card over another. At 130 % the
// cards once ran off both sides and the third off the bottom.
class ChoiceFitWindow : public LevelUpWindow, public ::testing::WithParamInterface<ScaleCase> {
protected:
    void TearDown() override {
        engine::Canvas::SetInterfaceScale(1.0f);
        LevelUpWindow::TearDown();
    }
    void OpenChoiceIn(const ScaleCase& c) {
        game::GameSettings::Current().SetInterfaceScale(c.scale);
        OpenWindow(c.width, c.height);
        PressPlay();
        RunFrames(80);
        auto experience = engine_->ActiveScene()->FindComponents<game::PlayerExperience>();
        ASSERT_EQ(experience.size(), 1u);
        experience[0]->m_ChanceToHaveExtraUpgrade = 1.0f;
        data_->game.playerExperience->SetValue(static_cast<float>(data_->game.experienceTable->m_Level[1]));
        RunFrames(30);  // the cards open and settle
        ASSERT_TRUE(Screen().IsShowing());
        cards_ = Screen().CardsInScreenOrder();
        ASSERT_EQ(cards_.size(), 3u);
    }
    const engine::RectTransform* ScreenPart(std::string_view name) {
        std::vector<const engine::RectTransform*> parts;
        ShownParts(Screen().GetGameObject().GetTransform(), parts);
        for (const auto* part : parts)
            if (part->GetGameObject().Name() == name) return part;
        return nullptr;
    }
};

TEST_P(ChoiceFitWindow, TheHeadingAndEveryCardFitTheScreenApart) {
    OpenChoiceIn(GetParam());
    ASSERT_NEAR(engine::Canvas::InterfaceScale(), GetParam().scale / 100.0f, 1e-6f);
    const engine::Rect screen{{0.0f, 0.0f}, engine::Canvas::ReferenceSize()};
    float above = screen.max.y;  // the lowest edge of what was checked so far
    for (const char* name : {"Heading", "Hint"}) {
        const engine::RectTransform* part = ScreenPart(name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Rect rect = part->CanvasRect();
        EXPECT_TRUE(Inside(rect, screen)) << name << " at " << Describe(rect);
        EXPECT_LE(rect.max.y, above + 0.5f) << name << " is not under what comes before it";
        above = rect.min.y;
    }
    for (size_t i = 0; i < cards_.size(); ++i) {
        const engine::Transform& card = cards_[i]->GetGameObject().GetTransform();
        const engine::Rect face = card.GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_TRUE(Inside(face, screen)) << "card " << i + 1 << " at " << Describe(face);
        EXPECT_LE(face.max.y, above + 0.5f) << "card " << i + 1 << " is not under what comes before it";
        above = face.min.y;
        std::vector<const engine::RectTransform*> parts;
        ShownParts(card, parts);
        for (const engine::RectTransform* part : parts) {
            if (part->GetGameObject().Name() == "Highlight") continue;  // the glow around it
            const engine::Rect rect = part->CanvasRect();
            EXPECT_TRUE(Inside(rect, face)) << part->GetGameObject().Name() << " of card " << i + 1 << " at " << Describe(rect);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ChoiceFitWindow, ::testing::ValuesIn(c_ScaleCases), testsupport::CaseName());

// Every text a card can show fits in its place as the window draws it: the title, the level and
// the next level's text of each upgrade at each of its levels.
class CardTextFit : public LevelUpWindow {
protected:
    void SetUp() override {
        LevelUpWindow::SetUp();
        if (IsSkipped()) return;
        std::string error;
        if (!fit_.Load(error)) GTEST_SKIP() << error << " (install fonts-dejavu-core)";
    }
    TextFit fit_;
};

TEST_F(CardTextFit, EveryUpgradeAtEveryLevelFitsItsCard) {
    OpenChoice();
    game::UpgradeItemUI& card = *cards_[0];
    size_t checked = 0;
    for (game::UpgradeDataBase* upgrade : Controller().m_AllUpgrades) {
        for (;;) {
            card.SetData(upgrade);
            for (const engine::TextLabel* label : {card.m_Title.Get(), card.m_Level.Get(), card.m_Bonus.Get()}) {
                ASSERT_NE(label, nullptr);
                const std::string overflow = fit_.Overflow(*label);
                EXPECT_TRUE(overflow.empty()) << upgrade->Title() << " at level " << upgrade->Level() << ", \""
                                              << label->Text() << "\": " << overflow;
            }
            ++checked;
            if (upgrade->IsAtMaxLevel()) break;
            upgrade->Upgrade();
        }
    }
    EXPECT_GT(checked, Controller().m_AllUpgrades.size()) << "some upgrades have more than one level";
}

}  // namespace
}  // namespace frontend::testing
