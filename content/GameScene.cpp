#include "content/GameScene.h"

#include "content/InputSwitcher.h"
#include "content/LocomotionAnimator.h"
#include "content/Looks.h"
#include "content/MeshNames.h"
#include "content/PhysicsLayers.h"
#include "content/RunStarter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/characterio/CameraFollow.h"
#include "game/characterio/CharacterIOInput.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/characterio/KeyboardInput.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/player/PlayerLife.h"
#include "game/player/PlayerLifeRegeneration.h"
#include "game/ui/UICoin.h"
#include "game/ui/UIDamageFeedback.h"
#include "game/ui/UIStageProgression.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraPositionBlend.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/GameInstaller.h"
#include "game/utils/Player.h"
#include "game/utils/SpawnInstaller.h"
#include "game/utils/TemplateFactory.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 c_LabelColor{1.0f, 1.0f, 1.0f, 1.0f};

struct PlayerParts {
    game::Player* player = nullptr;
    game::PlayerLife* life = nullptr;
    GameObject* hat = nullptr;
    GameObject* overTheShoulder = nullptr;
};

struct CameraParts {
    game::CameraFollow* follow = nullptr;
    game::CameraZoom* zoom = nullptr;
    game::CameraFeedbacks* feedbacks = nullptr;
    game::CameraModeChanger* modeChanger = nullptr;
    GameObject* playViewpoint = nullptr;
};

struct HudParts {
    engine::TextLabel* time = nullptr;
    engine::TextLabel* wave = nullptr;
    engine::TextLabel* kills = nullptr;
    engine::TextLabel* fireKills = nullptr;
    GameObject* counters = nullptr;
    GameObject* health = nullptr;
    RectTransform* healthContainer = nullptr;
    engine::Image* healthFill = nullptr;
    engine::Image* healthBackFill = nullptr;
};

engine::TextLabel& AddLabel(Scene& scene, const char* name, engine::Transform& parent, vec2 anchor, vec2 position,
                            vec2 size, float fontSize, engine::TextLabel::Alignment alignment, std::string text) {
    RectTransform& rect = RectTransform::Create(scene, name, &parent);
    rect.Place(anchor, position, size);
    auto& label = rect.GetGameObject().AddComponent<engine::TextLabel>(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(c_LabelColor);
    label.SetRaycastTarget(false);
    return label;
}

engine::Image& AddImage(Scene& scene, const char* name, engine::Transform& parent, const char* sprite, vec4 color) {
    RectTransform& rect = RectTransform::Create(scene, name, &parent);
    auto& image = rect.GetGameObject().AddComponent<engine::Image>(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

GameObject& BuildPlayer(Scene& scene, const ContentData& data, PlayerParts& parts) {
    const PlayerTuning& tuning = data.player;
    const game::GameData& assets = data.game;
    GameObject& root = scene.CreateObject("Player");
    root.SetLayer(PhysicsLayers::c_Player);
    parts.player = &root.AddComponent<game::Player>();
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<engine::SphereCollider>(tuning.colliderRadius, vec3(0.0f, tuning.colliderRadius, 0.0f));

    // before both inputs, so that its choice holds for the frame it is made in
    auto& switcher = root.AddComponent<InputSwitcher>();
    auto& touch = root.AddComponent<game::CharacterIOInput>();
    touch.m_TapThreshold = tuning.tapThreshold;
    auto& keyboard = root.AddComponent<game::KeyboardInput>();
    switcher.m_TouchInput = &touch;
    switcher.m_KeyboardInput = &keyboard;

    GameObject& model = scene.CreateObject("Model", &root.GetTransform());
    model.AddComponent<engine::MeshHolder>(MeshNames::c_Firefighter);
    auto& animator = model.AddComponent<engine::Animator>(MeshNames::c_FigureRig);
    auto& bodyRenderer = model.AddComponent<engine::Renderer>(
        MakeMaterial("Character", vec4(0.9f, 0.25f, 0.15f, 1.0f), {game::PlayerLife::c_DamageOpacity}));
    GameObject& hat = scene.CreateObject("Hat", &model.GetTransform());
    hat.GetTransform().SetLocalPosition(vec3(0.0f, 1.6f, 0.0f));
    hat.AddComponent<engine::MeshHolder>(MeshNames::c_FirefighterHat);
    auto& hatRenderer = hat.AddComponent<engine::Renderer>(
        MakeMaterial("Character", vec4(1.0f, 0.8f, 0.1f, 1.0f), {game::PlayerLife::c_DamageOpacity}));
    parts.hat = &hat;

    GameObject& shoulder = scene.CreateObject("OverTheShoulder", &root.GetTransform());
    shoulder.GetTransform().SetLocalPosition(tuning.camera.overTheShoulder);
    shoulder.GetTransform().SetLocalRotation(engine::math::Euler(tuning.camera.overTheShoulderPitch, 0.0f, 0.0f));
    parts.overTheShoulder = &shoulder;

    auto& movement = root.AddComponent<game::CharacterIOMovement>();
    movement.m_Speed = tuning.speed;
    movement.m_RotationSpeed = tuning.rotationSpeed;
    movement.m_Model = &model.GetTransform();
    movement.m_TimeToStop = tuning.timeToStop;
    movement.m_GamePaused = assets.gamePaused;
    movement.m_MovementUpgrade = assets.movement.run;
    movement.m_MovementUpgradePermanent = assets.movement.permanent;

    auto& life = root.AddComponent<game::PlayerLife>();
    life.m_MaxLife = tuning.maxLife;
    life.m_PlayerRenderer = &bodyRenderer;
    life.m_HatRenderer = &hatRenderer;
    life.m_HealthUpgrade = assets.health.run;
    life.m_HealthUpgradePermanent = assets.health.permanent;
    parts.life = &life;

    auto& locomotion = root.AddComponent<LocomotionAnimator>();
    locomotion.m_Animator = &animator;
    locomotion.m_Body = root.GetComponent<engine::Rigidbody>();
    locomotion.m_Movement = &movement;

    auto& regeneration = root.AddComponent<game::PlayerLifeRegeneration>();
    regeneration.m_RegenerationUpgrade = assets.regeneration.run;
    regeneration.m_RegenerationUpgradePermanent = assets.regeneration.permanent;
    regeneration.m_GamePaused = assets.gamePaused;
    return root;
}

engine::FeedbackPlayer& AddShake(GameObject& lens, float duration, vec3 amplitude, float frequency) {
    auto& player = lens.AddComponent<engine::FeedbackPlayer>();
    engine::Feedback shake;
    shake.kind = engine::Feedback::Kind::PositionShake;
    shake.duration = duration;
    shake.amplitude = amplitude;
    shake.frequency = frequency;
    player.AddFeedback(shake);
    return player;
}

void BuildCamera(Scene& scene, const ContentData& data, const PlayerParts& player, CameraParts& parts) {
    const CameraTuning& tuning = data.player.camera;
    const engine::quat playRotation = engine::math::LookRotation(-tuning.offset, engine::math::Up);

    // where the normal view sits (the firefighter starts at the origin); its rotation is the view's
    GameObject& viewpoint = scene.CreateObject("CameraPlayViewpoint");
    viewpoint.GetTransform().SetPositionAndRotation(tuning.offset, playRotation);
    parts.playViewpoint = &viewpoint;

    GameObject& rig = scene.CreateObject("CameraRig");
    rig.GetTransform().SetPositionAndRotation(tuning.offset, playRotation);
    auto& follow = rig.AddComponent<game::CameraFollow>();
    follow.m_Target = player.player;
    follow.m_Offset = tuning.offset;
    follow.m_Speed = tuning.followSpeed;
    parts.follow = &follow;
    rig.AddComponent<game::CameraPositionBlend>();

    // the lens is shaken; the rig follows, so a shake never drags the view along
    GameObject& lens = scene.CreateObject("MainCamera", &rig.GetTransform());
    auto& camera = lens.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(tuning.fieldOfView);
    camera.SetBackgroundColor(vec4(0.12f, 0.1f, 0.1f, 1.0f));

    auto& zoom = rig.AddComponent<game::CameraZoom>();
    zoom.m_Camera = &camera;
    zoom.m_ZoomTransitionCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    parts.zoom = &zoom;

    auto& feedbacks = rig.AddComponent<game::CameraFeedbacks>();
    feedbacks.m_EnemyDeathShake = &AddShake(lens, 0.2f, vec3(0.12f, 0.12f, 0.0f), 25.0f);
    feedbacks.m_ShieldBreakShake = &AddShake(lens, 0.4f, vec3(0.3f, 0.3f, 0.0f), 18.0f);
    parts.feedbacks = &feedbacks;

    auto& changer = rig.AddComponent<game::CameraModeChanger>();
    changer.m_Camera = &rig;
    changer.m_NormalPosition = &viewpoint;
    changer.m_OverTheShoulderPosition = player.overTheShoulder;
    // from behind the shoulder the hat would fill the view
    changer.m_ObjectsToToggle = {player.hat};
    parts.modeChanger = &changer;
}

void BuildHud(Scene& scene, const PlayerParts& player, HudParts& parts) {
    RectTransform& root = RectTransform::Create(scene, "HUD");
    auto& canvas = root.GetGameObject().AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpace, 0);
    canvas.SetRaycastsEnabled(false);
    engine::Transform& hud = root.GetTransform();
    using Align = engine::TextLabel::Alignment;

    // the counters panel, shown when the run starts
    RectTransform& counters = RectTransform::Create(scene, "Counters", &hud);
    counters.Stretch();
    engine::Transform& panel = counters.GetTransform();
    parts.time = &AddLabel(scene, "Time", panel, vec2(0.5f, 1.0f), vec2(0.0f, -40.0f), vec2(300.0f, 80.0f), 64.0f,
                           Align::Center, "00:00");
    parts.wave = &AddLabel(scene, "Wave", panel, vec2(0.0f, 1.0f), vec2(40.0f, -40.0f), vec2(320.0f, 60.0f), 44.0f,
                           Align::Left, "Wave 0");
    parts.kills = &AddLabel(scene, "Kills", panel, vec2(1.0f, 1.0f), vec2(-40.0f, -140.0f), vec2(320.0f, 60.0f), 40.0f,
                            Align::Right, "0");
    parts.fireKills = &AddLabel(scene, "FireKills", panel, vec2(1.0f, 1.0f), vec2(-40.0f, -200.0f), vec2(320.0f, 60.0f),
                                32.0f, Align::Right, "0");
    parts.counters = &counters.GetGameObject();

    // the stage bar hides itself once the timed waves are through
    RectTransform& stage = RectTransform::Create(scene, "StageProgress", &hud);
    stage.Place(vec2(0.5f, 1.0f), vec2(0.0f, -150.0f), vec2(600.0f, 40.0f));
    engine::Image& frame = AddImage(scene, "Frame", stage.GetTransform(), MeshNames::c_BarFrame, vec4(0.1f, 0.1f, 0.1f, 0.8f));
    frame.GetRectTransform()->Stretch();
    engine::Image& fill = AddImage(scene, "Fill", stage.GetTransform(), MeshNames::c_BarFill, vec4(1.0f, 0.55f, 0.1f, 1.0f));
    fill.GetRectTransform()->Stretch();
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    engine::TextLabel& stageLabel = AddLabel(scene, "Stage", stage.GetTransform(), vec2(0.5f, 0.5f), vec2(0.0f, 0.0f),
                                             vec2(600.0f, 40.0f), 30.0f, Align::Center, "STAGE 1");
    auto& progression = stage.GetGameObject().AddComponent<game::UIStageProgression>();
    progression.m_Fill = &fill;
    progression.m_StageLabel = &stageLabel;

    // coins
    RectTransform& coins = RectTransform::Create(scene, "Coins", &hud);
    coins.Place(vec2(1.0f, 1.0f), vec2(-40.0f, -40.0f), vec2(260.0f, 70.0f));
    engine::Image& coinIcon = AddImage(scene, "Icon", coins.GetTransform(), MeshNames::c_CoinIcon, vec4(1.0f));
    coinIcon.GetRectTransform()->Place(vec2(0.0f, 0.5f), vec2(0.0f, 0.0f), vec2(64.0f, 64.0f));
    engine::TextLabel& coinLabel = AddLabel(scene, "Amount", coins.GetTransform(), vec2(1.0f, 0.5f), vec2(0.0f, 0.0f),
                                            vec2(180.0f, 70.0f), 48.0f, Align::Right, "0000");
    coins.GetGameObject().AddComponent<game::UICoin>().m_Label = &coinLabel;

    // the health bar, shown when the run starts; its frame widens as the maximum grows
    RectTransform& health = RectTransform::Create(scene, "Health", &hud);
    health.Place(vec2(0.5f, 0.0f), vec2(0.0f, 120.0f), vec2(500.0f, 44.0f));
    RectTransform& container = RectTransform::Create(scene, "Container", &health.GetTransform());
    container.Stretch();
    engine::Image& background = AddImage(scene, "Background", container.GetTransform(), MeshNames::c_BarFrame,
                                         vec4(0.1f, 0.1f, 0.1f, 0.85f));
    background.GetRectTransform()->Stretch();
    engine::Image& backFill = AddImage(scene, "BackFill", container.GetTransform(), MeshNames::c_BarFill,
                                       vec4(1.0f, 0.9f, 0.9f, 1.0f));
    backFill.GetRectTransform()->Stretch();
    backFill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    engine::Image& healthFill = AddImage(scene, "Fill", container.GetTransform(), MeshNames::c_BarFill,
                                         vec4(0.2f, 0.85f, 0.3f, 1.0f));
    healthFill.GetRectTransform()->Stretch();
    healthFill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    parts.health = &health.GetGameObject();
    parts.healthContainer = &container;
    parts.healthFill = &healthFill;
    parts.healthBackFill = &backFill;

    // the hit overlay and the vignette, over everything
    engine::Image& overlay = AddImage(scene, "DamageOverlay", hud, MeshNames::c_DamageOverlay, vec4(1.0f, 0.15f, 0.1f, 1.0f));
    overlay.GetRectTransform()->Stretch();
    overlay.SetMaterial(MakeMaterial("DamageOverlay", vec4(1.0f), {game::UIDamageFeedback::c_AlphaProperty}));
    engine::Image& vignette = AddImage(scene, "Vignette", hud, MeshNames::c_Vignette, vec4(0.6f, 0.0f, 0.0f, 0.0f));
    vignette.GetRectTransform()->Stretch();
    // on the HUD itself: hiding the overlay must not stop the overlay's own fade
    auto& damage = root.GetGameObject().AddComponent<game::UIDamageFeedback>();
    damage.m_ScreenFeedback = &overlay;
    damage.m_ScreenVignette = &vignette;

    game::PlayerLife& life = *player.life;
    life.m_HealthContainer = &container;
    life.m_HealthFill = &healthFill;
    life.m_HealthBackFill = &backFill;
    life.m_HealthCanvas = &health.GetGameObject();
}

}  // namespace

void BuildGameScene(Scene& scene, const ContentData& data) {
    const game::GameData& assets = data.game;

    GameObject& installers = scene.CreateObject("Installers");
    auto& spawnInstaller = installers.AddComponent<game::SpawnInstaller>();
    installers.AddComponent<game::TemplateByPathFactory>();
    installers.AddComponent<game::TemplateFactory>();
    auto& gameInstaller = installers.AddComponent<game::GameInstaller>();

    GameObject& controllerObject = scene.CreateObject("GameController");
    auto& controller = controllerObject.AddComponent<game::GameController>();
    controller.m_EndGameZoom = data.player.camera.endZoom;
    controller.m_EndGameZoomDuration = data.player.camera.endZoomDuration;
    controller.m_GamePaused = assets.gamePaused;
    controller.m_CurrentStageNumber = assets.currentStageNumber;
    controller.m_TotalAttempts = assets.totalAttempts;

    GameObject& spawnerObject = scene.CreateObject("SpawnController");
    auto& spawner = spawnerObject.AddComponent<game::SpawnController>();
    spawner.m_FixedSpawnDistance = data.enemies.spawner.distance;
    spawner.m_ChanceToSpawnInFrontOfPlayer = data.enemies.spawner.chanceInFront;
    spawner.m_PlayerFrontOffsetMax = data.enemies.spawner.frontOffsetMax;
    spawner.m_StageCollection = assets.stages;
    spawner.m_CurrentStageNumber = assets.currentStageNumber;
    spawner.m_GamePaused = assets.gamePaused;
    spawner.m_GlobalHPBonus = assets.globalHPBonus;
    spawner.m_GlobalMovementBonus = assets.globalMovementBonus;
    spawner.m_GlobalDamageBonus = assets.globalDamageBonus;

    PlayerParts player;
    BuildPlayer(scene, data, player);
    CameraParts camera;
    BuildCamera(scene, data, player, camera);
    HudParts hud;
    BuildHud(scene, player, hud);

    spawner.m_TimeCounter = hud.time;
    spawner.m_WaveCounter = hud.wave;
    spawner.m_KillCounter = hud.kills;
    spawner.m_FireKillCounter = hud.fireKills;
    spawner.m_CanvasDebug = hud.counters;

    GameObject& starterObject = scene.CreateObject("RunStarter");
    auto& starter = starterObject.AddComponent<RunStarter>();
    starter.m_CameraFollow = camera.follow;
    starter.m_PlayViewpoint = camera.playViewpoint;

    scene.GetSystem<engine::EventSystem>();

    gameInstaller.m_GameController = &controller;
    gameInstaller.m_SpawnController = &spawner;
    gameInstaller.m_Player = player.player;
    gameInstaller.m_MainCameraFeedbacks = camera.feedbacks;
    gameInstaller.m_CameraModeChanger = camera.modeChanger;
    gameInstaller.m_CameraZoom = camera.zoom;
    // before the build ends, so every component of the scene receives the single instances
    spawnInstaller.InstallBindings(scene.GetContainer());
    gameInstaller.InstallBindings(scene.GetContainer());
}

}  // namespace content
