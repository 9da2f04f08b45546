/*
 * Assembles what surrounds a run: the menu viewpoint and menu screen, the end panels, a services
 * object and the testers' panel. The menu controller is the meeting point, receiving the HUD's
 * root, the camera rig and the two viewpoints it has to go between. The camera rig and the HUD
 * must therefore exist before this is called. The stage number and the attempts counter are shared
 * assets that the run controller is also given.
 */
#include "content/scene/MenuBuilder.h"

#include "content/ui/EndPanels.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/DisableQAHack.h"
#include "game/InAppReviewController.h"
#include "game/SocialSdkResumeRelay.h"
#include "game/characterio/CameraFollow.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/ui/EndScreen.h"
#include "game/ui/FrameTimeReadout.h"
#include "game/ui/MenuController.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace content {

using engine::vec3;
using engine::vec4;
using Align = engine::TextLabel::Alignment;

namespace {

// Low, behind the firefighter and to one side, with it in the upper half of the view; on the
// play view's side, so the glide into the run rises smoothly.
constexpr vec3 c_MenuCameraPosition{5.0f, 4.6f, -8.0f};
// The point lies 0.6 below the origin, where the firefighter starts, and aiming under the figure
// is what lifts it above the middle of the view.
constexpr vec3 c_MenuCameraLooksAt{0.0f, -0.6f, 0.0f};

// Keeps the asset order for the shop. The cast gives null for an upgrade of another type and for a
// null entry, so both are left out.
std::vector<game::UpgradeDataPermanentPassive*> ShopUpgrades(const game::GameData& data) {
    std::vector<game::UpgradeDataPermanentPassive*> upgrades;
    for (game::UpgradeDataBase* upgrade : data.permanentUpgrades)
        if (auto* permanent = dynamic_cast<game::UpgradeDataPermanentPassive*>(upgrade)) upgrades.push_back(permanent);
    return upgrades;
}

// Turns the stored stage into the number shown to the player, counted from one: a stage in play of
// 0 is shown as 1. Without a stage variable the stored value counts as 0.
int StageShown(const game::GameData& data) {
    const int stored = data.currentStageNumber ? data.currentStageNumber->Value() : 0;
    return game::StageCollectionData::StageNumberInPlay(stored, data.stages) + 1;
}

engine::GameObject& BuildTestersPanel(engine::Scene& scene) {
    UiBuilder ui(scene);
    engine::RectTransform& screen = ui.Screen("TestersPanel", 30, UiBuilder::PointerInput::Ignored);
    engine::RectTransform& panel = ui.Panel(screen, "Panel", Placement::At(Anchor::BottomLeft, {20, 16}, {600, 126}));
    ui.Picture(panel, "Back", Placement::Fill(), {"RoundedRect", vec4(0.0f, 0.0f, 0.0f, 0.55f)});
    ui.Label(panel, "Keys", Placement::At(Anchor::TopLeft, {18, -10}, {570, 72}), {28, Align::TopLeft},
             "U: win the run   C: switch the view\nF5: reload the stage   F11: full screen");
    auto& readout = panel.GetGameObject().AddComponent<game::FrameTimeReadout>();
    readout.m_Label = &ui.Label(panel, "FrameTime", Placement::At(Anchor::BottomLeft, {18, 8}, {570, 40}),
                                {32, Align::Left, vec4(0.6f, 1.0f, 0.6f, 1.0f)}, "-- ms");
    screen.GetGameObject().AddComponent<game::DisableQAHack>();
    return screen.GetGameObject();
}

}  // namespace

LoopParts BuildLoop(engine::Scene& scene, const ContentData& data, const CameraParts& camera, const HudParts& hud) {
    LoopParts parts;
    engine::GameObject& viewpoint = scene.CreateObject("CameraMenuViewpoint");
    // The direction is target minus position: (0, -0.6, 0) minus (5, 4.6, -8) gives (-5, -5.2, 8),
    // so the camera looks down and forward across the figure.
    viewpoint.GetTransform().SetPositionAndRotation(
        c_MenuCameraPosition, engine::math::LookRotation(c_MenuCameraLooksAt - c_MenuCameraPosition, engine::math::Up));
    parts.menuViewpoint = &viewpoint;

    parts.menu = MenuScreen::Build(scene, ShopUpgrades(data.game), StageShown(data.game));
    game::MenuController& menu = *parts.menu.controller;
    menu.m_GameHUDContainer = hud.root;
    // The follow component sits on the rig, so its object is the rig itself; the menu moves that
    // and not the lens under it.
    menu.m_CameraObject = camera.follow ? &camera.follow->GetGameObject() : nullptr;
    menu.m_CameraMenuPosition = &viewpoint;
    menu.m_CameraGamePosition = camera.playViewpoint;

    game::EndScreen& end = EndPanels::Build(scene);
    end.m_CurrentStageNumber = data.game.currentStageNumber;
    parts.end = &end;

    engine::GameObject& services = scene.CreateObject("Services");
    services.AddComponent<game::InAppReviewController>().m_TotalAttempts = data.game.totalAttempts;
    services.AddComponent<game::SocialSdkResumeRelay>();

    parts.testersPanel = &BuildTestersPanel(scene);
    return parts;
}

}  // namespace content
