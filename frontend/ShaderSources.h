#pragma once

#include <string>
#include <vector>

namespace frontend::shaders {

// Shader bodies without a version line (ShaderProgram puts the dialect's prefix in front);
// written in the common subset of GLSL 3.30 and GLSL ES 3.00.

// Lit low-poly meshes, drawn instanced: one sun and ambient light, flame motion, hit flash, hit
// shake and fade, each copy with its own (see MeshInstance).
extern const char* const c_MeshVertex;
extern const char* const c_MeshFragment;
// The mesh shader's attributes, in location order.
std::vector<std::string> MeshAttributes();

// Textured, coloured triangles: UI, text, particles. The colour comes out premultiplied, and a
// triangle marked additive covers nothing, so alpha and additive triangles share one blend.
extern const char* const c_SpriteVertex;
extern const char* const c_SpriteFragment;
std::vector<std::string> SpriteAttributes();

}  // namespace frontend::shaders
