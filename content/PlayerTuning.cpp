#include "content/PlayerTuning.h"

#include <fmt/format.h>

#include "content/EnemyTuning.h"
#include "game/data/JsonReader.h"

namespace content {

using game::JsonEntry;

namespace {

CameraTuning ReadCamera(const JsonEntry& entry) {
    CameraTuning camera;
    if (!entry.ExpectObject({"offset", "follow_speed", "field_of_view", "over_the_shoulder", "over_the_shoulder_pitch",
                             "end_zoom", "end_zoom_duration"}))
        return camera;
    JsonEntry offset = entry.Field("offset");
    if (auto value = ReadVector3(offset)) {
        // the camera looks down at the firefighter; from below or level it would see nothing
        if (value->y <= 0.0f)
            offset.Report("must put the camera above the firefighter (a height > 0)");
        else
            camera.offset = *value;
    }
    camera.followSpeed = entry.Field("follow_speed").NumberAbove(0.0f).value_or(camera.followSpeed);
    JsonEntry fov = entry.Field("field_of_view");
    if (auto value = fov.NumberAbove(0.0f)) {
        if (*value > 179.0f)
            fov.Report("must be a number of degrees from 0 to 179");
        else
            camera.fieldOfView = *value;
    }
    camera.overTheShoulder = ReadVector3(entry.Field("over_the_shoulder")).value_or(camera.overTheShoulder);
    camera.overTheShoulderPitch = entry.Field("over_the_shoulder_pitch").Number().value_or(camera.overTheShoulderPitch);
    camera.endZoom = entry.Field("end_zoom").NumberAbove(0.0f).value_or(camera.endZoom);
    camera.endZoomDuration = entry.Field("end_zoom_duration").NumberAtLeast(0.0f).value_or(camera.endZoomDuration);
    return camera;
}

}  // namespace

PlayerTuning PlayerTuning::Read(game::JsonReader& reader) {
    PlayerTuning player;
    JsonEntry root = reader.Root();
    if (!root.ExpectObject({"speed", "rotation_speed", "time_to_stop", "tap_threshold", "max_life", "collider_radius",
                            "camera"}))
        return player;
    player.speed = root.Field("speed").NumberAbove(0.0f).value_or(player.speed);
    player.rotationSpeed = root.Field("rotation_speed").NumberAbove(0.0f).value_or(player.rotationSpeed);
    player.timeToStop = root.Field("time_to_stop").NumberAtLeast(0.0f).value_or(player.timeToStop);
    player.tapThreshold = root.Field("tap_threshold").NumberAtLeast(0.0f).value_or(player.tapThreshold);
    player.maxLife = root.Field("max_life").NumberAbove(0.0f).value_or(player.maxLife);
    JsonEntry radius = root.Field("collider_radius");
    if (auto value = radius.NumberAbove(0.0f)) {
        // the firefighter's body sits on the floor and is as tall as the monsters' (height 1)
        if (*value > 0.5f)
            radius.Report("must be a number from 0 to 0.5");
        else
            player.colliderRadius = *value;
    }
    player.camera = ReadCamera(root.Field("camera"));
    return player;
}

}  // namespace content
