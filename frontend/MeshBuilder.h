#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "frontend/MeshData.h"

namespace frontend {

// The angle of corner `step` of `count` spread evenly round a full turn (a step may fall between
// corners: 0.5 is half way to the next).
float RingAngle(float step, int count);
// The point at `angle` on a circle of `radius` about `center`, in the x-z plane (angle 0 is +x,
// a quarter turn is +z).
glm::vec3 RingPoint(glm::vec3 center, float angle, float radius);

// Puts low-poly shapes together into a MeshData. Every triangle's normal is its face normal,
// turned to point away from the given inside point, so shapes need no particular winding (the
// renderer draws both faces).
class MeshBuilder {
public:
    using vec3 = glm::vec3;
    using vec4 = glm::vec4;

    MeshBuilder() { BeginPart("Body"); }

    // Starts a new part; triangles go into it until the next one. A part without triangles is
    // dropped.
    void BeginPart(std::string name, vec3 pivot = vec3(0.0f));

    // How much the material's colour tints what is added from now on (see MeshVertex::tint).
    void SetTint(float tint) { tint_ = tint; }
    float Tint() const { return tint_; }

    void Triangle(vec3 a, vec3 b, vec3 c, vec4 color, vec3 inside, vec3 flame = vec3(0.0f));
    // Per-corner colours, flame weights and tints (a negative tint: the current one).
    void Triangle(vec3 a, vec3 b, vec3 c, vec4 ca, vec4 cb, vec4 cc, vec3 inside, vec3 flame = vec3(0.0f),
                  vec3 tints = vec3(-1.0f));
    void Quad(vec3 a, vec3 b, vec3 c, vec3 d, vec4 color, vec3 inside);
    // A triangle facing up (+y), for flat ground pieces.
    void FlatTriangle(vec3 a, vec3 b, vec3 c, vec4 color);

    void Box(vec3 center, vec3 size, vec4 color, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // A frustum standing on `base` (radius at the bottom, topRadius at the top; 0 makes a cone),
    // along `axis` (unit).
    void Cylinder(vec3 base, float radius, float topRadius, float height, int segments, vec4 color,
                  vec3 axis = vec3(0, 1, 0), vec4 topColor = vec4(-1.0f));
    void Sphere(vec3 center, vec3 radii, int rings, int segments, vec4 color, vec4 bottomColor = vec4(-1.0f));
    // A ring lying flat in the x-z plane.
    void Torus(vec3 center, float radius, float tube, int segments, int sides, vec4 color);
    // A flat disc on the ground (y = height), facing up.
    void Disc(vec3 center, float radius, int segments, vec4 color, float jag = 0.0f, unsigned seed = 1);

    // A flame body: a teardrop rising from `base`, closed by `spikes` tongues at the top. Colours
    // run from `bottom` through `middle` to `tip`, the body taking the material's colour and the
    // tongues' tips less of it (they burn hotter); `lean` tips the top forward (+z), `jag` varies
    // the tongues' heights.
    struct FlameStyle {
        float radius = 0.45f;
        float height = 1.2f;
        int spikes = 5;
        vec4 bottom{0.55f, 0.55f, 0.55f, 1.0f};
        vec4 middle{1.0f, 1.0f, 1.0f, 1.0f};
        vec4 tip{1.0f, 1.0f, 0.62f, 1.0f};
        float tipTint = 0.3f;
        float lean = 0.0f;
        float jag = 0.25f;
        float spikeLength = 0.42f;  // share of the height the tongues take
        float wobble = 1.0f;        // scales the flame animation
        unsigned seed = 1;
    };
    void Flame(vec3 base, const FlameStyle& style);
    // Two eyes on the front of a body at `center` (between the eyes), `spacing` apart.
    void Eyes(vec3 center, float size, float spacing, vec4 white, vec4 pupil, float flame = 0.0f);

    MeshData Finish();

private:
    void ClosePart();

    MeshData mesh_;
    MeshPart current_;
    float tint_ = 1.0f;
};

}  // namespace frontend
