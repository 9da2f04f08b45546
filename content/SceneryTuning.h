#pragma once

#include <string>
#include <vector>

#include "engine/math/MathUtils.h"

namespace game {
class JsonReader;
}

namespace content {

// A burning house of a stage: where it stands, its fires around its walls and the civilians
// waiting at its door.
struct BuildingTuning {
    std::string name;
    engine::vec2 position{0.0f};  // x and z of its centre
    float turn = 0.0f;            // degrees about the vertical; at 0 the door faces +z
    int fires = 3;
    float fireLife = 60.0f;
    float fireExperience = 2.0f;
    int fireCoins = 1;
    int civilians = 2;
    float timeToShowMarker = 10.0f;  // seconds without a marked building before this one is marked
};

// One stage's ground and walls.
struct Scenery {
    std::string name;                 // the resource path the stages name
    std::string namePath;             // where the name stands in the file, for later reports
    engine::vec2 size{30.0f, 30.0f};  // inner size of the walled ground, x by z
    float wallHeight = 1.5f;
    engine::vec4 groundColor{0.35f, 0.4f, 0.35f, 1.0f};
    engine::vec4 wallColor{0.5f, 0.5f, 0.55f, 1.0f};
    std::vector<BuildingTuning> buildings;
};

// assets/scenery.json: the sceneries the stages are played on.
struct SceneryFile {
    static constexpr const char* c_FileName = "scenery.json";

    std::vector<Scenery> sceneries;

    static SceneryFile Read(game::JsonReader& reader);
};

}  // namespace content
