#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/GL.h"
#include "frontend/GLState.h"
#include "frontend/PictureAtlas.h"
#include "frontend/ShaderProgram.h"

namespace frontend {

enum class BlendMode { Alpha, Additive };

// Collects textured, coloured triangles and draws them in as few calls as the texture changes
// allow: alpha and additive triangles go in the same call (the colour is premultiplied, see the
// sprite shader), so they keep their order. Used for the UI, text and particles.
class SpriteBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        float additive = 0.0f;  // set by the batch from its blend mode
    };

    explicit SpriteBatch(GLState& state) : state_(state) {}
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Init(GLDialect dialect);

    // Starts a run of drawing with this matrix (positions to clip space). What was added with
    // another matrix is drawn first; with the same one it goes on in the same call.
    void Begin(const glm::mat4& matrix);
    void SetTexture(GLuint texture);
    // How the triangles added from now on mix with what is behind them.
    void SetBlend(BlendMode blend) { blend_ = blend; }
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Corners in order round the quad (for example bottom left, top left, top right, bottom right).
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // A whole picture on a quad, tinted: its texture, and its corners from the bottom left round to
    // the bottom right.
    void Picture(const PictureAtlas::Region& picture, const glm::vec3& bottomLeft, const glm::vec3& topLeft,
                 const glm::vec3& topRight, const glm::vec3& bottomRight, const glm::vec4& color);
    void Flush();
    // Flushes what is left.
    void End() { Flush(); }

private:
    GLState& state_;
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<Vertex> vertices_;
    glm::mat4 matrix_{1.0f};
    bool matrixSent_ = false;
    GLuint texture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace frontend
