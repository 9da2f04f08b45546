#pragma once

#include "engine/math/MathUtils.h"

namespace game {
class JsonReader;
}

namespace content {

struct CameraTuning {
    engine::vec3 offset{0.0f, 14.0f, -8.0f};          // the rig's place from the firefighter
    float followSpeed = 5.0f;                         // per second
    float fieldOfView = 50.0f;                        // degrees
    engine::vec3 overTheShoulder{0.0f, 2.4f, -3.2f};  // anchor of the other view, on the firefighter
    float overTheShoulderPitch = 15.0f;               // degrees down
    float endZoom = 0.3f;                             // times the field of view at the end of a run
    float endZoomDuration = 0.8f;                     // seconds
};

// assets/player.json: the firefighter and the camera that follows it.
struct PlayerTuning {
    static constexpr const char* c_FileName = "player.json";

    float speed = 3.0f;
    float rotationSpeed = 180.0f;
    float timeToStop = 0.8f;
    float tapThreshold = 0.1f;
    float maxLife = 100.0f;
    float colliderRadius = 0.5f;
    CameraTuning camera;

    static PlayerTuning Read(game::JsonReader& reader);
};

}  // namespace content
