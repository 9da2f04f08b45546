#pragma once

namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace game {
class UpgradeUI;
}

namespace content {

// The level-up choice: a modal screen over the HUD that darkens the game, says "LEVEL UP!" and
// stacks the cards of the options in a column. Common and rare upgrades have cards of their own:
// the rare one is purple with a gold frame and says so. Each card shows the upgrade's title, its
// icon, "LVL n", what its next level brings, a "NEW" badge while the player lacks it, and the key
// that picks it on a desktop; it swells a little as it opens and lights its frame while the
// pointer is over it.
struct ChoiceScreen {
    static constexpr const char* c_CommonCard = "UI/UpgradeCardCommon";
    static constexpr const char* c_RareCard = "UI/UpgradeCardRare";
    // Over the HUD; modal, so it draws over every screen that is not pushed anyway.
    static constexpr int c_SortOrder = 10;

    // The two card templates.
    static void RegisterTemplates(engine::Resources& resources);
    // The screen, hidden, with its cards' container and templates set.
    static game::UpgradeUI& Build(engine::Scene& scene);
};

}  // namespace content
