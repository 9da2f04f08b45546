#include "content/ui/HudScreen.h"

#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/ui/HudMarkers.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICoin.h"
#include "game/ui/UIDamageFeedback.h"
#include "game/ui/UIPlayerExperience.h"
#include "game/ui/UIStageProgression.h"

namespace content {

using engine::RectTransform;
using engine::vec4;
using Align = engine::TextLabel::Alignment;

namespace {

constexpr auto At = &Placement::At;
constexpr auto Fill = &Placement::Fill;

const Look c_StageFrame{MeshNames::c_BarFrame, vec4(0.1f, 0.1f, 0.1f, 0.8f)};
const Look c_StageFill{MeshNames::c_BarFill, vec4(1.0f, 0.55f, 0.1f, 1.0f)};
const Look c_HealthFrame{MeshNames::c_BarFrame, vec4(0.1f, 0.1f, 0.1f, 0.85f)};
const Look c_HealthFill{MeshNames::c_BarFill, vec4(0.2f, 0.85f, 0.3f, 1.0f)};
const Look c_ShieldFill{MeshNames::c_BarFill, vec4(0.45f, 0.85f, 1.0f, 1.0f)};
const Look c_HealthLost{MeshNames::c_BarFill, vec4(1.0f, 0.9f, 0.9f, 1.0f)};
const Look c_ExperienceFrame{MeshNames::c_BarFrame, vec4(0.05f, 0.08f, 0.14f, 0.85f)};
// deep enough that the white level reads on the filled part too
const Look c_ExperienceFill{MeshNames::c_BarFill, vec4(0.12f, 0.45f, 0.88f, 1.0f)};
const Look c_ExperienceGain{MeshNames::c_BarFill, vec4(0.4f, 0.62f, 0.92f, 1.0f)};
const Look c_Overlay{MeshNames::c_DamageOverlay, vec4(1.0f, 0.15f, 0.1f, 1.0f)};
const Look c_Vignette{MeshNames::c_Vignette, vec4(0.6f, 0.0f, 0.0f, 0.0f)};
const TextStyle c_CaptionStyle{30, Align::Right, vec4(1.0f, 1.0f, 1.0f, 0.75f)};

}  // namespace

HudParts BuildHud(engine::Scene& scene) {
    UiBuilder ui(scene);
    HudParts parts;
    RectTransform& hud = ui.Screen("HUD", c_HudSortOrder, UiBuilder::PointerInput::Ignored);
    parts.root = &hud.GetGameObject();

    // the hit overlay and the vignette first, so they draw under every number of the HUD
    engine::Image& overlay = ui.Picture(hud, "DamageOverlay", Fill(), c_Overlay);
    overlay.SetMaterial(MakeMaterial("DamageOverlay", vec4(1.0f), {game::UIDamageFeedback::c_AlphaProperty}));
    engine::Image& vignette = ui.Picture(hud, "Vignette", Fill(), c_Vignette);
    // on the HUD itself: hiding the overlay must not stop the overlay's own fade
    auto& damage = hud.GetGameObject().AddComponent<game::UIDamageFeedback>();
    damage.m_ScreenFeedback = &overlay;
    damage.m_ScreenVignette = &vignette;

    // experience across the top, the level on it
    const BarParts experience =
        ui.Bar(hud, "Experience", At(Anchor::Top, {0, -2}, {1076, 38}), c_ExperienceFrame, c_ExperienceFill, c_ExperienceGain);
    auto& experienceBar = experience.root->GetGameObject().AddComponent<game::UIPlayerExperience>();
    experienceBar.m_Fill = experience.fill;
    experienceBar.m_BackFill = experience.backFill;
    experienceBar.m_LevelLabel = &ui.Label(*experience.root, "Level", Fill(), {32, Align::Center, vec4(1.0f), "Bold"}, "LEVEL 1");
    parts.experience = &experienceBar;

    // the counters, shown when the run starts; the spawner writes the numbers, the captions say
    // what they count
    RectTransform& counters = ui.Panel(hud, "Counters", Fill());
    parts.time = &ui.Label(counters, "Time", At(Anchor::Top, {0, -40}, {300, 80}), {64, Align::Center}, "00:00");
    parts.wave = &ui.Label(counters, "Wave", At(Anchor::TopLeft, {40, -40}, {360, 60}), {44, Align::Left},
                           c_BeforeTheFirstWave);
    // below the stage bar, on the right
    ui.Label(counters, "KillsCaption", At(Anchor::TopRight, {-170, -210}, {380, 56}), c_CaptionStyle, "Monsters doused");
    parts.kills = &ui.Label(counters, "Kills", At(Anchor::TopRight, {-40, -210}, {120, 56}), {40, Align::Right}, "0");
    ui.Label(counters, "FireKillsCaption", At(Anchor::TopRight, {-170, -266}, {380, 56}), c_CaptionStyle, "Fires put out");
    parts.fireKills =
        &ui.Label(counters, "FireKills", At(Anchor::TopRight, {-40, -266}, {120, 56}), {40, Align::Right}, "0");
    parts.counters = &counters.GetGameObject();

    // the stage bar, which hides itself once the timed waves are through
    const BarParts stage = ui.Bar(hud, "StageProgress", At(Anchor::Top, {0, -150}, {600, 40}), c_StageFrame, c_StageFill);
    stage.fill->SetFillAmount(0.0f);
    auto& progression = stage.root->GetGameObject().AddComponent<game::UIStageProgression>();
    progression.m_Fill = stage.fill;
    progression.m_StageLabel = &ui.Label(*stage.root, "Stage", Fill(), {30, Align::Center}, "STAGE 1");

    // coins
    RectTransform& coins = ui.Panel(hud, "Coins", At(Anchor::TopRight, {-40, -40}, {260, 70}));
    ui.Picture(coins, "Icon", At(Anchor::Left, {0, 0}, {64, 64}), {MeshNames::c_CoinIcon});
    coins.GetGameObject().AddComponent<game::UICoin>().m_Label =
        &ui.Label(coins, "Amount", At(Anchor::Right, {0, 0}, {180, 70}), {48, Align::Right}, "0000");

    // the health bar, shown when the run starts; its container widens as the maximum grows
    RectTransform& health = ui.Panel(hud, "Health", At(Anchor::Bottom, {0, 120}, {500, 44}));
    const BarParts bar = ui.Bar(health, "Container", Fill(), c_HealthFrame, c_HealthFill, c_HealthLost);
    parts.health = &health.GetGameObject();
    parts.healthContainer = bar.root;
    parts.healthFill = bar.fill;
    parts.healthBackFill = bar.backFill;

    // the bubble shield's bar, just over the health bar, shown while the firefighter has a shield
    const BarParts shield = ui.Bar(hud, "ShieldBar", At(Anchor::Bottom, {0, 172}, {300, 24}), c_HealthFrame, c_ShieldFill);
    shield.root->GetGameObject().SetActive(false);
    parts.shieldBar = &shield.root->GetGameObject();
    parts.shieldFill = shield.fill;

    parts.markers = BuildHudMarkers(ui, hud);
    return parts;
}

}  // namespace content
