/*
 * Turns the player's JSON file into a PlayerTuning by way of two field tables, one for the
 * firefighter and one for the camera. Each entry ties a key to a struct member and, for most
 * numbers, the range it must keep. The camera's table is nested in the player's under "camera", so
 * one read from the root fills both structs.
 */
#include "content/PlayerTuning.h"

#include "content/EnemyTuning.h"
#include "game/data/FieldTable.h"
#include "game/data/JsonReader.h"

namespace content {

using game::FieldTable;
using game::NumberRange;

namespace {

FieldTable<CameraTuning> CameraFields() {
    return FieldTable<CameraTuning>()
        .Value("offset", &CameraTuning::offset, ReadVector3)
        // the camera looks down at the firefighter; from below or level it would see nothing
        .Require([](const CameraTuning& camera) { return camera.offset.y > 0.0f; },
                 "must put the camera above the firefighter (a height > 0)")
        .Number("follow_speed", &CameraTuning::followSpeed, NumberRange::Above(0.0f))
        .Number("field_of_view", &CameraTuning::fieldOfView, NumberRange::AboveUpTo(0.0f, 179.0f))
        .Value("over_the_shoulder", &CameraTuning::overTheShoulder, ReadVector3)
        .Number("over_the_shoulder_pitch", &CameraTuning::overTheShoulderPitch)
        .Number("end_zoom", &CameraTuning::endZoom, NumberRange::Above(0.0f))
        .Number("end_zoom_duration", &CameraTuning::endZoomDuration, NumberRange::AtLeast(0.0f));
}

}  // namespace

PlayerTuning PlayerTuning::Read(game::JsonReader& reader) {
    // Built on the first call and reused, which works because the reader comes in only at the Read
    // below. A speed of 0 is out of range, while time_to_stop and tap_threshold may be 0.
    static const auto c_Fields = FieldTable<PlayerTuning>()
        .Number("speed", &PlayerTuning::speed, NumberRange::Above(0.0f))
        .Number("rotation_speed", &PlayerTuning::rotationSpeed, NumberRange::Above(0.0f))
        .Number("time_to_stop", &PlayerTuning::timeToStop, NumberRange::AtLeast(0.0f))
        .Number("tap_threshold", &PlayerTuning::tapThreshold, NumberRange::AtLeast(0.0f))
        .Number("max_life", &PlayerTuning::maxLife, NumberRange::Above(0.0f))
        // the firefighter's body sits on the floor and is as tall as the monsters' (height 1)
        .Number("collider_radius", &PlayerTuning::colliderRadius, NumberRange::AboveUpTo(0.0f, 0.5f))
        .Object("camera", &PlayerTuning::camera, CameraFields());
    return c_Fields.Read(reader.Root());
}

}  // namespace content
