/*
 * Steers a run with nothing but pointer presses, moves and releases. On each Write call PlayChoice
 * goes first; when no card screen is up and the run is on, ChooseDirection sums pushes and pulls
 * from the scene at set intervals, and the unit vector kept in m_Direction becomes a drag from the
 * screen centre. A tap or a drag is spread over several calls, so m_Pressed, m_Tapping and
 * m_ChoiceOpen carry the state from one call to the next and must match what was last written to
 * the feed.
 */
#include "content/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "content/PhysicsLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/collectable/CollectableCoin.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/utils/Player.h"

namespace content {

using engine::vec2;
using engine::vec3;

namespace {

// How much each kind of thing pushes or pulls, per unit of 1 / distance squared.
constexpr float c_MonsterWeight = 1.0f;
constexpr float c_BossWeight = 2.5f;
constexpr float c_PatchWeight = 0.5f;
constexpr float c_WallWeight = 2.0f;
constexpr float c_CoinWeight = 0.6f;
constexpr float c_BuildingWeight = 0.12f;
// A little of the last direction, so that the choice does not flicker between two equal ones.
constexpr float c_KeepGoing = 0.04f;
// With nothing around, a faint pull back toward the middle of the stage.
constexpr float c_CentrePull = 0.003f;
// Floor for the distance in the squared falloffs: a plain monster pushes with at most 1 / 0.09,
// about 11.1, and a distance of zero gives no infinite push.
constexpr float c_MinDistance = 0.3f;
// Its own random source is the engine's seed turned by this, so it never repeats the game's draws.
constexpr uint64_t c_SeedTurn = 0x9e3779b97f4a7c15ull;

// Drops the height, so that distances and directions are measured along the ground.
vec3 Flat(vec3 v) { return vec3(v.x, 0.0f, v.z); }

}  // namespace

const char* Autopilot::ToString(PickPolicy policy) { return policy == PickPolicy::Random ? "random" : "greedy"; }

// Without an engine the seed falls back to 1, so the draws can still be repeated.
Autopilot::Autopilot(engine::Scene& scene, PickPolicy policy)
    : m_Scene(&scene),
      m_Policy(policy),
      m_Random((engine::Engine::Exists() ? engine::Engine::Get().Config().seed : 1) ^ c_SeedTurn) {}

vec2 Autopilot::ScreenCentre() { return engine::Canvas::ReferenceSize() * 0.5f; }

// A start time of zero or less counts as not started, and a controller without a pause variable
// counts as not paused.
bool Autopilot::RunIsOn() const {
    auto* controller = m_Scene->GetContainer().TryResolve<game::GameController>();
    if (!controller || controller->StartTime() <= 0.0f) return false;
    return !(controller->m_GamePaused && controller->m_GamePaused->Value());
}

// Returns the raw sum of the influences, not a unit vector; Write normalises it. The call also
// changes state: it can refresh m_Coins and fill m_Buildings. Without a player the result is zero.
vec3 Autopilot::ChooseDirection() {
    RefreshCoins();
    engine::Container& container = m_Scene->GetContainer();
    auto* player = container.TryResolve<game::Player>();
    if (!player) return vec3(0.0f);
    const vec3 position = Flat(player->GetTransform().Position());
    vec3 push(0.0f);
    bool calm = true;

    if (auto* spawner = container.TryResolve<game::SpawnController>()) {
        for (const auto& ref : spawner->EnemiesInGame()) {
            game::EnemyBase* enemy = ref.Get();
            if (!enemy || !enemy->GetGameObject().ActiveInHierarchy()) continue;
            vec3 away = position - Flat(enemy->GetTransform().Position());
            const float distance = glm::length(away);
            if (distance > c_ThreatRadius) continue;
            // A fire patch pushes but does not end the calm, so patches alone do not keep the
            // firefighter from a burning building.
            if (distance < c_CalmRadius && !dynamic_cast<game::EnemyFireTrail*>(enemy)) calm = false;
            // At 2 units a monster pushes with 1 / 4 = 0.25, a boss with 0.625 and a patch with
            // 0.125.
            const float weight = dynamic_cast<game::EnemyFireTrail*>(enemy) ? c_PatchWeight
                                 : enemy->IsBoss()                          ? c_BossWeight
                                                                            : c_MonsterWeight;
            // Standing right on an enemy leaves no direction to flee in, and dividing by zero
            // would spoil the whole sum, so +x is taken.
            const vec3 direction = distance > 1e-4f ? away / distance : vec3(1.0f, 0.0f, 0.0f);
            const float d = std::max(distance, c_MinDistance);
            push += direction * (weight / (d * d));
        }
    }

    const engine::LayerMask walls = engine::Physics::LayerMaskOf(PhysicsLayers::c_Bounds);
    // The height was taken out of position, so the rays start half a unit above world zero,
    // whatever the player's own height.
    const vec3 eye = position + vec3(0.0f, 0.5f, 0.0f);
    // Each wall hit pushes back along its ray: 2.0 at 1 unit, about 0.06 at 6 units. Midway
    // between two walls the pushes cancel out.
    for (vec3 axis : {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 0, 1), vec3(0, 0, -1)}) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(eye, axis, c_WallLookAhead, walls, hit)) continue;
        const float d = std::max(hit.distance, c_MinDistance);
        push -= axis * (c_WallWeight / (d * d));
    }

    // the nearest coin lying close by
    const game::CollectableCoin* nearest = nullptr;
    // Starting at the radius lets one comparison both drop far coins and find the nearest; a coin
    // at exactly 8 units is left.
    float nearestDistance = c_CoinRadius;
    for (const auto& ref : m_Coins) {
        const game::CollectableCoin* coin = ref.Get();
        if (!coin || !coin->GetGameObject().ActiveInHierarchy() || coin->IsCollecting()) continue;
        const float distance = glm::length(Flat(coin->GetTransform().Position()) - position);
        if (distance < nearestDistance) {
            nearest = coin;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        const vec3 toward = Flat(nearest->GetTransform().Position()) - position;
        // This pull falls with the plain distance and is level inside 1 unit: 0.6 there, 0.15 at 4
        // units, where a monster pushes with 0.0625.
        if (nearestDistance > 1e-4f) push += toward / nearestDistance * (c_CoinWeight / std::max(nearestDistance, 1.0f));
    }

    if (calm) push += BuildingPull(position);
    push += m_Direction * c_KeepGoing;
    // The world origin is taken as the middle. The pull grows with distance: 10 units out it is
    // 0.03, still less than the 0.04 for keeping the last direction.
    push -= position * c_CentrePull;
    return push;
}

vec3 Autopilot::BuildingPull(vec3 position) {
    if (!m_BuildingsFound) {
        // the buildings come with the scenery, made when the run is set up; they stay all run
        m_Scene->ForEachComponent<game::EnemyBuilding>(
            [this](game::EnemyBuilding& building) { m_Buildings.emplace_back(&building); });
        // An empty search is repeated on the next call; after the first find the list is kept.
        m_BuildingsFound = !m_Buildings.empty();
    }
    const game::EnemyBuildingFire* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& ref : m_Buildings) {
        const game::EnemyBuilding* building = ref.Get();
        if (!building || building->IsRescued()) continue;
        for (const game::EnemyBuildingFire* fire : building->m_BuildingFires) {
            if (!fire || fire->IsDead() || !fire->GetGameObject().ActiveInHierarchy()) continue;
            const float distance = glm::length(Flat(fire->GetTransform().Position()) - position);
            // No radius applies here, unlike for coins: the nearest burning fire counts however
            // far off it is.
            if (!nearest || distance < nearestDistance) {
                nearest = fire;
                nearestDistance = distance;
            }
        }
    }
    if (!nearest || nearestDistance < 1e-4f) return vec3(0.0f);
    const vec3 toward = (Flat(nearest->GetTransform().Position()) - position) / nearestDistance;
    // closer than the stand-off it backs away a little, so it keeps spraying instead of bumping
    const float pull = std::clamp((nearestDistance - c_FireStandOff) / 2.0f, -0.5f, 1.0f);
    // From 5.5 units outward the clamp gives 1 and a pull of 0.12; at 3.5 it gives 0; at 2.5 or
    // nearer it gives -0.5, a push back of 0.06.
    return toward * (c_BuildingWeight * pull);
}

void Autopilot::RefreshCoins() {
    auto* spawner = m_Scene->GetContainer().TryResolve<game::SpawnController>();
    const int kills = spawner ? spawner->KillCount() + spawner->FireKillCount() : 0;
    const double now = engine::Engine::Get().Time();
    // m_KillsAtSearch starts at -1, which differs from any real kill count, so the first call
    // searches.
    if (kills == m_KillsAtSearch && now < m_NextCoinSearch) return;
    m_KillsAtSearch = kills;
    m_NextCoinSearch = now + c_CoinSearchInterval;
    m_Coins.clear();
    m_Scene->ForEachComponent<game::CollectableCoin>([this](game::CollectableCoin& coin) { m_Coins.emplace_back(&coin); });
}

game::UpgradeUI* Autopilot::ChoiceScreen() const {
    auto* controller = m_Scene->GetContainer().TryResolve<game::UpgradeController>();
    return controller ? controller->m_UpgradeUI.Get() : nullptr;
}

// Each call that reaches a draw advances m_Random, so an extra call changes the later picks.
game::UpgradeItemUI* Autopilot::ChooseCard() {
    game::UpgradeUI* screen = ChoiceScreen();
    if (!screen || !screen->IsShowing()) return nullptr;
    auto* controller = m_Scene->GetContainer().TryResolve<game::UpgradeController>();
    const std::vector<game::UpgradeItemUI*> cards = screen->CardsInScreenOrder();
    if (m_Policy == PickPolicy::Random) {
        if (cards.empty()) return nullptr;
        return cards[static_cast<size_t>(m_Random.Range(0, static_cast<int>(cards.size())))];
    }
    game::UpgradeItemUI* best = nullptr;
    // Scores are zero or more, so the first card with data replaces this start value.
    float bestScore = -1.0f;
    // The controller needs no null check here: ChoiceScreen can return a screen only after
    // resolving it.
    const std::vector<game::UpgradeDataBase*>& weapons = controller->WeaponUpgrades();
    const auto owned = std::count_if(weapons.begin(), weapons.end(), [](const game::UpgradeDataBase* weapon) {
        return weapon && weapon->Level() > 0;
    });
    for (game::UpgradeItemUI* card : cards) {
        const game::UpgradeDataBase* upgrade = card->Data();
        if (!upgrade) continue;
        const bool weapon = std::find(weapons.begin(), weapons.end(), upgrade) != weapons.end();
        // any offered card may be taken: a weapon had is raised a little more often than a new
        // one, a new one more often than a bonus while few weapons are had, and the draw, as wide
        // as those leanings, mixes the rest
        float leaning = c_BonusLeaning;
        // With the draw added, an owned weapon scores 1.0 to 2.0, a new one 0.9 to 1.9 and a bonus
        // 0.6 to 1.6. Once four weapons are owned a new one scores 0 to 1, so it beats a bonus
        // only when its draw is more than 0.6 higher.
        if (weapon) leaning = upgrade->Level() > 0 ? c_OwnedWeaponLeaning : (owned < c_WeaponsWanted ? c_NewWeaponLeaning : 0.0f);
        const float score = leaning + m_Random.Range(0.0f, 1.0f);
        if (score > bestScore) {
            bestScore = score;
            best = card;
        }
    }
    return best;
}

// Advances by at most one pointer action per call: release the steering press, wait out the read
// time, press a card, release it. True means the screen owns the pointer and Write must not steer.
bool Autopilot::PlayChoice(engine::InputFeed& feed) {
    game::UpgradeUI* screen = ChoiceScreen();
    if (!screen || !screen->IsShowing()) {
        m_ChoiceOpen = false;
        if (m_Tapping) feed.ReleasePointer();
        m_Tapping = false;
        return false;
    }
    const double now = engine::Engine::Get().Time();
    if (!m_ChoiceOpen) {
        m_ChoiceOpen = true;
        m_ChoiceSeenAt = now;
    }
    if (m_Pressed) {
        // the steering finger comes off first; the game under the screen takes no more of it
        feed.ReleasePointer();
        m_Pressed = false;
        return true;
    }
    // Checked before the read time, so a press is let go on the very next call.
    if (m_Tapping) {
        feed.ReleasePointer();  // the click lands in this frame
        m_Tapping = false;
        ++m_CardsPicked;
        return true;
    }
    if (now < m_ChoiceSeenAt + c_ReadTime) return true;
    game::UpgradeItemUI* card = ChooseCard();
    const auto* rect = card ? card->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    // With no card or no rectangle to aim at, nothing is pressed and the next call tries again.
    if (!rect) return true;
    feed.PressPointer(engine::EventSystem::CanvasToScreen(rect->CanvasRect().Center()));
    m_Tapping = true;
    return true;
}

void Autopilot::Write(engine::InputFeed& feed) {
    // This comes before the RunIsOn check, so cards can be tapped while the game is paused.
    if (PlayChoice(feed)) return;
    if (!RunIsOn()) {
        if (m_Pressed) feed.ReleasePointer();
        m_Pressed = false;
        return;
    }
    const double now = engine::Engine::Get().Time();
    if (now >= m_NextPlanTime) {
        const vec3 choice = ChooseDirection();
        const float length = glm::length(choice);
        // When the influences cancel out the last direction stays, since a sum near zero cannot be
        // normalised.
        if (length > 1e-5f) m_Direction = choice / length;
        m_NextPlanTime = now + c_ReplanInterval;
    }
    // Press and drag go into separate calls. After a card screen m_Pressed is false, so steering
    // starts again with a fresh anchor.
    if (!m_Pressed) {
        // the press point is the anchor the drag is measured from
        feed.PressPointer(ScreenCentre());
        m_Pressed = true;
        return;
    }
    // screen right is world +x, screen up is world +z
    feed.MovePointer(ScreenCentre() + vec2(m_Direction.x, m_Direction.z) * c_DragPixels);
}

}  // namespace content
