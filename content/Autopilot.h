#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Random.h"

namespace engine {
struct InputFeed;
class Scene;
}  // namespace engine

namespace game {
class CollectableCoin;
class EnemyBuilding;
class UpgradeItemUI;
class UpgradeUI;
}  // namespace game

namespace content {

// Plays the firefighter with the pointer, as a player who only runs would: once the run has
// started it holds the pointer at the screen centre and moves it in the direction it picks,
// away from the monsters and patches near the firefighter, clear of the stage walls, and toward
// coins lying close by. It re-plans a few times a second; its choices come only from the scene,
// so a seed gives the same run.
//
// When no monster is close it heads for the nearest fire of a burning building and stays a few
// steps from it while the hose puts it out.
//
// When the level-up choice is on screen it lets go, reads the cards for a moment and taps one. The
// greedy policy taps as a player would: a weapon before a bonus, and between equals the draw of
// its own random source, seeded from the engine's seed (so the game's own draws are the same
// whatever it picks). The random policy taps any card shown with the same chance, from that same
// source, so the balance can be judged apart from any leaning.
class Autopilot {
public:
    enum class PickPolicy { Greedy, Random };
    static const char* ToString(PickPolicy policy);

    static constexpr float c_ReplanInterval = 0.1f;     // seconds of engine time
    static constexpr float c_DragPixels = 200.0f;       // how far from the anchor the pointer is held
    static constexpr float c_ThreatRadius = 9.0f;       // monsters farther away are ignored
    static constexpr float c_WallLookAhead = 6.0f;      // how far it looks for walls
    static constexpr float c_CoinRadius = 8.0f;         // coins farther away are left
    static constexpr float c_CoinSearchInterval = 2.0f; // the scene is searched for coins this rarely
    static constexpr float c_ReadTime = 0.4f;           // seconds it looks at the cards before a tap
    static constexpr float c_CalmRadius = 4.5f;         // no monster this close: it goes to a building
    static constexpr float c_FireStandOff = 3.5f;       // how near it goes to a building's fire

    explicit Autopilot(engine::Scene& scene, PickPolicy policy = PickPolicy::Greedy);

    // Writes this frame's pointer into the feed (the engine's input provider calls it).
    void Write(engine::InputFeed& feed);

    // The flat world direction it runs in now (zero before the run).
    engine::vec3 Direction() const { return m_Direction; }
    // The direction it would pick now.
    engine::vec3 ChooseDirection();

    // The screen point the pointer is pressed at.
    static engine::vec2 ScreenCentre();

    // The card it would tap on the choice screen now, or nullptr.
    // Leanings of the card choice (a uniform draw in [0, 1] is added to each).
    static constexpr float c_OwnedWeaponLeaning = 1.0f;
    static constexpr float c_NewWeaponLeaning = 0.9f;
    static constexpr float c_BonusLeaning = 0.6f;
    static constexpr long c_WeaponsWanted = 4;  // new weapons lean no more once this many are had

    game::UpgradeItemUI* ChooseCard();
    // How many cards it has tapped.
    int CardsPicked() const { return m_CardsPicked; }

private:
    bool RunIsOn() const;
    game::UpgradeUI* ChoiceScreen() const;
    // Plays the choice screen while it is shown; false when it is not.
    bool PlayChoice(engine::InputFeed& feed);
    // Coins come from kills: the scene is searched again when the kills changed, or now and then.
    void RefreshCoins();
    // The pull toward the nearest fire of a burning building (zero when none burns).
    engine::vec3 BuildingPull(engine::vec3 position);

    engine::Scene* m_Scene;
    PickPolicy m_Policy;
    engine::vec3 m_Direction{0.0f};
    bool m_Pressed = false;
    double m_NextPlanTime = 0.0;
    std::vector<engine::Ref<game::CollectableCoin>> m_Coins;
    std::vector<engine::Ref<game::EnemyBuilding>> m_Buildings;
    bool m_BuildingsFound = false;
    int m_KillsAtSearch = -1;
    double m_NextCoinSearch = 0.0;
    engine::Random m_Random;
    bool m_ChoiceOpen = false;
    bool m_Tapping = false;
    double m_ChoiceSeenAt = 0.0;
    int m_CardsPicked = 0;
};

}  // namespace content
