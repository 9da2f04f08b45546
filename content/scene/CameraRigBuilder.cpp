/*
 * Sets up the play camera as a rig with a lens under it: the rig carries the components that
 * follow, zoom, hold the shakes and change the view, while the lens holds the engine camera and
 * the shake players. One tuning offset places the rig, the follow distance and a separate
 * viewpoint object, so the three agree from the start. The player has to be built first, because
 * the follow target, the shoulder anchor and the hat come from its parts.
 */
#include "content/scene/CameraRigBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "game/characterio/CameraFollow.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraPositionBlend.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/Player.h"

namespace content {

using engine::GameObject;
using engine::Scene;
using engine::vec3;
using engine::vec4;

namespace {

// Each call adds another feedback player to the lens, so the two shakes keep their own length,
// strength and frequency and are reached through separate pointers.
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

}  // namespace

CameraParts BuildCameraRig(Scene& scene, const ContentData& data, const PlayerParts& player) {
    CameraParts parts;
    const CameraTuning& tuning = data.player.camera;
    // Looking along the negated offset turns the camera back to its target: with an offset of (0,
    // 10, -6) the view direction is (0, -10, 6), which passes through the origin.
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
    // The rig is handed over, not the lens, so a change of view leaves the lens's local position
    // to the shakes.
    changer.m_Camera = &rig;
    changer.m_NormalPosition = &viewpoint;
    changer.m_OverTheShoulderPosition = player.overTheShoulder;
    // from behind the shoulder the hat would fill the view
    changer.m_ObjectsToToggle = {player.hat};
    parts.modeChanger = &changer;
    return parts;
}

}  // namespace content
