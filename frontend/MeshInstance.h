#pragma once

#include <cstddef>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "frontend/GL.h"

namespace frontend {

// One drawn copy of a mesh, as the mesh shader reads it per instance: where it is, how its
// normals turn, its material's colour and alpha, and the looks the material asks for.
// Attribute locations: 5-8 the model matrix's columns, 9-11 the normal matrix's, 12 colour,
// 13 look (after the mesh's own 0-4, see GpuMesh).
struct MeshInstance {
    static constexpr GLuint c_FirstLocation = 5;
    static constexpr GLuint c_LocationCount = 9;

    glm::mat4 model{1.0f};
    glm::mat3 normal{1.0f};
    glm::vec4 color{1.0f};  // rgb: the material's colour; a: its alpha
    glm::vec4 look{0.0f};   // x: damage flash, y: hit shake, z: flame phase, w: glow

    // Turns the instance attributes on for the bound vertex array (they advance once per copy).
    static void Enable();
    // Points them at instances starting `offset` bytes into the bound array buffer.
    static void Point(size_t offset);
};

static_assert(sizeof(MeshInstance) == 33 * sizeof(float), "instances are read tightly packed");

}  // namespace frontend
