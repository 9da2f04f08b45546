#pragma once

namespace frontend {

// The stage meshes' sizes, for the content that places them: "Ground" is a square of
// 2 x c_StageHalfSize on a side centred on its object at y = 0; "StageBounds" walls it in
// just outside that square.
constexpr float c_StageHalfSize = 15.0f;
constexpr float c_StageWallThickness = 0.6f;
constexpr float c_StageWallHeight = 1.0f;

}  // namespace frontend
