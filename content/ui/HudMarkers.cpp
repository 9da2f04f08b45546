/*
 * Adds the boss life bar and three edge markers to an existing HUD. The components all sit on the
 * HUD's own object and point at the pieces they control, so hiding a piece doesn't stop its
 * component. BuildMarker makes the three markers alike, apart from component type, name, colour
 * and text.
 */
#include "content/ui/HudMarkers.h"

#include "content/MeshNames.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MarkerEnemyBase.h"
#include "game/ui/MarkerRescue.h"
#include "game/ui/UIBossLife.h"

namespace content {

using engine::RectTransform;
using engine::vec2;
using engine::vec4;
using Align = engine::TextLabel::Alignment;

namespace {

constexpr auto At = &Placement::At;
constexpr auto Fill = &Placement::Fill;

const Look c_BossFrame{MeshNames::c_BarFrame, vec4(0.08f, 0.02f, 0.08f, 0.85f)};
const Look c_BossFill{MeshNames::c_BarFill, vec4(0.75f, 0.1f, 0.55f, 1.0f)};
// Goes to the bar's back fill, and is nearly white so that it stands out from the fill.
const Look c_BossTrail{MeshNames::c_BarFill, vec4(1.0f, 0.85f, 0.9f, 1.0f)};

struct MarkerLook {
    const char* name;
    vec4 color;
    const char* text;
};

// The badge, and around it the arrow on its pivot; the marker starts hidden.
template <class Marker>
Marker& BuildMarker(UiBuilder& ui, RectTransform& hud, const MarkerLook& look) {
    RectTransform& root = ui.Panel(hud, look.name, At(Anchor::Centre, {0, 0}, {c_MarkerSize, c_MarkerSize}));
    // Spans the root and holds the arrow alone, so turning it swings the arrow around while the
    // badge and its text stay upright.
    RectTransform& pivot = ui.Panel(root, "Pivot", Fill());
    // The arrow's top is 55 + 34 = 89 from the centre and its foot 89 - 48 = 41, just inside the
    // badge's radius of 42, so the two touch.
    ui.Picture(pivot, "Arrow", At(Anchor::Top, {0, 34}, {56, 48}), {MeshNames::c_Arrow, look.color});
    ui.Picture(root, "Badge", At(Anchor::Centre, {0, 0}, {84, 84}), {MeshNames::c_Circle, vec4(0.05f, 0.05f, 0.08f, 0.8f)});
    ui.Picture(root, "Ring", At(Anchor::Centre, {0, 0}, {84, 84}), {MeshNames::c_Ring, look.color});
    ui.Label(root, "Label", At(Anchor::Centre, {0, 0}, {84, 40}), {26, Align::Center, look.color, "Bold"}, look.text);
    auto& marker = hud.GetGameObject().AddComponent<Marker>();
    marker.m_Marker = &root.GetGameObject();
    marker.m_MarketPivot = &pivot;
    // The boss bar ends at 340 + 40 = 380 from the top, so an inset of 400 clears it by 20.
    marker.m_TopInset = c_MarkerTopInset;
    return marker;
}

}  // namespace

HudMarkerParts BuildHudMarkers(UiBuilder& ui, RectTransform& hud) {
    HudMarkerParts parts;
    // under the stage bar, left of the kill counters
    const BarParts bar = ui.Bar(hud, "BossLife", At(Anchor::Top, {0, -340}, {640, 40}), c_BossFrame, c_BossFill, c_BossTrail);
    ui.Label(*bar.root, "Caption", Fill(), {30, Align::Center, vec4(1.0f), "Bold"}, "BOSS");
    auto& bossLife = hud.GetGameObject().AddComponent<game::UIBossLife>();
    bossLife.m_Bar = &bar.root->GetGameObject();
    bossLife.m_Fill = bar.fill;
    bossLife.m_Backfill = bar.backFill;
    parts.bossLife = &bossLife;

    parts.enemy = &BuildMarker<game::MarkerEnemy>(ui, hud, {"MarkerEnemy", vec4(1.0f, 0.6f, 0.15f, 1.0f), "!"});
    parts.rescue = &BuildMarker<game::MarkerRescue>(ui, hud, {"MarkerRescue", vec4(0.35f, 0.85f, 1.0f, 1.0f), "SOS"});
    // last, so the boss's arrow draws over the others where they meet
    parts.boss = &BuildMarker<game::MarkerBoss>(ui, hud, {"MarkerBoss", vec4(0.95f, 0.25f, 0.75f, 1.0f), "BOSS"});
    return parts;
}

}  // namespace content
