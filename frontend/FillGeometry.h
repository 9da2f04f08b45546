#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Image.h"

namespace frontend {

// The part of an image its fill amount shows, as triangles in the image's unit square (u right,
// v up, both 0..1; the same values serve as texture coordinates). Horizontal fills from the left
// (origin 0) or the right (1); vertical from the bottom (0) or the top (1); radial sweeps round
// the centre from the top (origin 0), right (1), bottom (2) or left (3), clockwise unless told
// otherwise.
class FillGeometry {
public:
    using Triangle = std::array<glm::vec2, 3>;

    static std::vector<Triangle> Build(engine::Image::FillMethod method, float amount, int origin, bool clockwise);
    static std::vector<Triangle> Build(const engine::Image& image) {
        return Build(image.Fill(), image.FillAmount(), image.FillOrigin(), image.FillClockwise());
    }
    // The area covered, as a share of the square (for checks).
    static float Area(const std::vector<Triangle>& triangles);
};

}  // namespace frontend
