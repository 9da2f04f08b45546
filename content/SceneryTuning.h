#pragma once

#include <string>
#include <vector>

#include "engine/math/MathUtils.h"

namespace game {
class JsonReader;
}

namespace content {

// One stage's ground and walls.
struct Scenery {
    std::string name;                 // the resource path the stages name
    std::string namePath;             // where the name stands in the file, for later reports
    engine::vec2 size{30.0f, 30.0f};  // inner size of the walled ground, x by z
    float wallHeight = 1.5f;
    engine::vec4 groundColor{0.35f, 0.4f, 0.35f, 1.0f};
    engine::vec4 wallColor{0.5f, 0.5f, 0.55f, 1.0f};
};

// assets/scenery.json: the sceneries the stages are played on.
struct SceneryFile {
    static constexpr const char* c_FileName = "scenery.json";

    std::vector<Scenery> sceneries;

    static SceneryFile Read(game::JsonReader& reader);
};

}  // namespace content
