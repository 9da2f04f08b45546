#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

// One corner of a flat-shaded triangle.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    float flame = 0.0f;  // how much the flame animation moves this corner (0 base .. 1 tip)
    // How much the material's colour tints this corner: 1 for the surfaces the content colours
    // (made white or grey here, so the material's colour shows as authored), 0 for details
    // that keep their own colour (eyes, skin, boots).
    float tint = 1.0f;
};

// A named piece of a mesh that an animation can move on its own (a leg, the hat), turning about
// its pivot.
struct MeshPart {
    std::string name;
    glm::vec3 pivot{0.0f};
    uint32_t first = 0;  // first vertex
    uint32_t count = 0;  // vertices, three per triangle
};

// How a mesh is blended with what is behind it.
enum class MeshBlend {
    Opaque,
    Alpha,     // see-through (smoke)
    Decal,     // flat on the ground, drawn over it without fighting its depth (scorch marks)
    Additive,  // glows (water light, sparks)
};

// A low-poly mesh made in code: triangles in parts, in the object's own space (y up, z forward,
// standing on y = 0 unless it floats).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<MeshPart> parts;
    MeshBlend blend = MeshBlend::Opaque;
    float glow = 0.0f;   // 0: lit by the sun; 1: shows its colours as they are (fire glows)
    std::string rig;     // the animation its parts follow ("Figure"); empty: none
    // See-through or glowing, and closed (a bubble, a puff of smoke, round drops that glow): its
    // depth is drawn before its colour, so only its near side shows. Flat and open ones (sprays,
    // pools, rims, stretched drops) are drawn in one pass.
    bool closedShell = false;

    const MeshPart* FindPart(const std::string& name) const {
        for (const auto& part : parts)
            if (part.name == name) return &part;
        return nullptr;
    }
    size_t TriangleCount() const { return vertices.size() / 3; }
};

}  // namespace frontend
