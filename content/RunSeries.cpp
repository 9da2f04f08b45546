/*
 * Plays several runs in one engine without a player, and reports what the wallet and the permanent
 * upgrades hold. Play loads the game scene once; after that, each new scene comes from leaving the
 * end screen. Every round makes a recorder and two pilots for the active scene, runs frames until
 * the delayed end, hands out the summary and waits for the reload. Since the pilots belong to one
 * scene, they are replaced each round.
 */
#include "content/RunSeries.h"

#include <fmt/format.h>

#include <memory>

#include "content/Autopilot.h"
#include "content/GameContent.h"
#include "content/MenuPilot.h"
#include "content/RunRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/data/GameData.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace content {

int RunSeries::Holdings::TotalLevels() const {
    int total = 0;
    for (const auto& [name, level] : levels) total += level;
    return total;
}

std::string RunSeries::Holdings::ToLine() const {
    std::string line = fmt::format("coins={:g} levels={}", coins, TotalLevels());
    for (const auto& [name, level] : levels) line += fmt::format(" {}={}", name, level);
    return line;
}

RunSeries::Holdings RunSeries::Held(const game::GameData& data) {
    Holdings held;
    held.coins = game::Wallet<game::Currency>::GetCurrency(game::Currency::COIN);
    // Null entries are skipped; upgrades at level 0 are listed too, so the line shows what has not
    // been bought.
    for (const game::UpgradeDataBase* upgrade : data.permanentUpgrades)
        if (upgrade) held.levels.emplace_back(upgrade->Name(), upgrade->Level());
    return held;
}

std::vector<RunSummary> RunSeries::Play(engine::Engine& engine, int runs, const HeadlessRunOptions& options,
                                        const std::function<void(const RunSummary&)>& onRun) {
    std::vector<RunSummary> summaries;
    engine.LoadScene(GameContent::c_GameSceneIndex);
    // The cap applies twice per round, to the run and to the wait after it: with 1000 frames, a
    // round takes 2000 at most.
    const int frames = options.frames.value_or(HeadlessRun::c_MaxFrames);
    for (int run = 0; run < runs; ++run) {
        engine::Scene* scene = engine.ActiveScene();
        if (!scene) {
            engine::Log::Error("[RunSeries] The game scene could not be loaded");
            break;
        }
        RunRecorder recorder(*scene);
        auto menus = std::make_shared<MenuPilot>(*scene);
        auto autopilot = std::make_shared<Autopilot>(*scene, options.policy);
        // The provider shares ownership of both pilots, so they last as long as it is installed.
        // The menu pilot goes first, and the autopilot steers only in frames where that one wrote
        // nothing and the option is on.
        engine.GetInput().SetProvider([menus, autopilot, steer = options.autopilot](engine::InputFeed& feed) {
            if (!menus->Write(feed) && steer) autopilot->Write(feed);
        });
        int frame = 0;
        for (; frame < frames && !recorder.EndedDelayed(); ++frame) engine.RunFrame(options.frameDuration);
        // Read before the end screen is left, so the summary comes from the scene just played.
        summaries.push_back(recorder.Summary());
        if (onRun) onRun(summaries.back());
        if (!recorder.EndedDelayed()) break;  // an unfinished run has no end screen to go on from

        // the end screen's button reloads the scene (and stores the next stage when it is that one)
        const uint64_t loaded = engine.ScenesLoaded();
        // The last run waits as well, so its end screen is also answered and its stage choice is
        // stored for a later series.
        for (int wait = 0; wait < frames && engine.ScenesLoaded() == loaded; ++wait) engine.RunFrame(options.frameDuration);
        // Removed before the next round, because these pilots were made for the scene that has
        // just gone.
        engine.GetInput().SetProvider({});
        if (engine.ScenesLoaded() == loaded) {
            engine::Log::Error("[RunSeries] The end screen was not left; the series stops");
            break;
        }
    }
    // Covers the early exits, which leave the loop with the provider still installed.
    engine.GetInput().SetProvider({});
    return summaries;
}

}  // namespace content
