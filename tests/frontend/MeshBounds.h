/*
 * Folds a mesh's vertex positions into an axis-aligned box that yields its centre and longest
 * side.
 */
#pragma once

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "frontend/MeshData.h"

namespace frontend::testing {

// The box round every corner of a mesh.
struct MeshBounds {
    // Starts inside out so the first vertex sets both corners; a mesh without vertices keeps this,
    // giving an Extent() of -2e9.
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    float Extent() const { return std::max({max.x - min.x, max.y - min.y, max.z - min.z}); }
};

inline MeshBounds BoundsOf(const MeshData& mesh) {
    MeshBounds b;
    for (const auto& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

}  // namespace frontend::testing
