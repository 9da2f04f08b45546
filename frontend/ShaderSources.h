#pragma once

namespace frontend::shaders {

// Shader bodies without a version line (ShaderProgram puts the dialect's prefix in front);
// written in the common subset of GLSL 3.30 and GLSL ES 3.00.

// Lit low-poly meshes: one sun and ambient light, flame motion, hit flash, hit shake and fade.
extern const char* const c_MeshVertex;
extern const char* const c_MeshFragment;

// Textured, coloured triangles: UI, text, particles.
extern const char* const c_SpriteVertex;
extern const char* const c_SpriteFragment;

}  // namespace frontend::shaders
