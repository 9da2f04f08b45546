#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/ChoiceScreen.h"
#include "content/ui/UpgradeIcons.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/PlatformServices.h"
#include "game/data/BoolVariable.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "tests/game/upgrades/UpgradeTestSupport.h"

namespace choicetest {

constexpr float c_Frame = 1.0f / 60;

// A scene with the game's choice screen and an upgrade controller over it, the pause flag, the
// analytics kept in memory, and run upgrades made by the test.
class ChoiceFixture : public ::testing::Test {
protected:
    ChoiceFixture() {
        auto local = std::make_unique<engine::LocalAnalyticsService>("");
        analytics = local.get();
        engine::PlatformServices::SetAnalytics(std::move(local));
        paused = &engine.Assets().Create<game::BoolVariable>("GamePaused", false);
        content::ChoiceScreen::RegisterTemplates(engine.GetResources());
        content::UpgradeIcons::Register(engine.GetResources());
    }

    // A run upgrade with `maxLevel` levels above 0 (factors 1, 1.1, ...), its draw weight and rarity.
    game::UpgradeDataPassive& Upgrade(const std::string& name, int maxLevel = 5, int weight = 1,
                                      game::RarityLevel rarity = game::RarityLevel::COMMON) {
        std::vector<float> values;
        for (int i = 0; i <= maxLevel; ++i) values.push_back(1.0f + 0.1f * static_cast<float>(i));
        game::UpgradeDataPassive& upgrade = upgradetest::MakeRunUpgrade(engine, name, values);
        upgrade.m_Title = name;
        upgrade.m_IconName = content::UpgradeIcons::c_Coins;
        upgrade.m_IsPercentage = true;
        upgrade.m_UnitSymbol = "%";
        upgrade.m_ChanceToSort = weight;
        upgrade.m_Rarity = rarity;
        return upgrade;
    }

    // Builds and loads the scene; `configure` sets the controller's fields before it wakes.
    void Load(std::function<void(game::UpgradeController&)> configure = {}) {
        engine.RegisterScene(0, "Choice", [this, configure](engine::Scene& scene) {
            screen = &content::ChoiceScreen::Build(scene);
            controller = &scene.CreateObject("UpgradeController").AddComponent<game::UpgradeController>();
            controller->m_GamePaused = paused;
            controller->m_UpgradeUI = screen;
            if (configure) configure(*controller);
        });
        engine.LoadScene(0);
        Frames(1);
    }

    void Frames(int count) { engine.RunFrames(count, c_Frame); }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / c_Frame + 0.5f)); }

    // The upgrades on the cards now, in the order of the options.
    std::vector<game::UpgradeDataBase*> Shown() const {
        std::vector<game::UpgradeDataBase*> shown;
        for (const auto& card : screen->ActiveUpgrades)
            if (card) shown.push_back(card->Data());
        return shown;
    }
    // Taps the card showing `upgrade`, as its button's click does.
    void Pick(game::UpgradeDataBase* upgrade) {
        for (const auto& card : screen->ActiveUpgrades)
            if (card && card->Data() == upgrade) {
                card->m_Button->Press();
                return;
            }
        ADD_FAILURE() << "no card shows " << (upgrade ? upgrade->Name() : "nothing");
    }
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) names.push_back(event.name);
        return names;
    }

    engine::Engine engine;
    engine::LocalAnalyticsService* analytics = nullptr;
    game::BoolVariable* paused = nullptr;
    game::UpgradeUI* screen = nullptr;
    game::UpgradeController* controller = nullptr;
};

}  // namespace choicetest
