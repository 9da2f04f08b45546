/*
 * Queues triangles on the CPU and uploads them in one go when something they share has to change.
 * Begin and SetTexture flush the queue before taking a new matrix or texture, since queued
 * vertices carry neither. The blend mode is written into the vertices instead, so changing it
 * costs no draw call. Init has to succeed before drawing, and a last Flush or End is needed,
 * because the destructor frees the GL objects without drawing the rest.
 */
#include "frontend/SpriteBatch.h"

#include <cstddef>

#include "frontend/ShaderSources.h"

namespace frontend {

SpriteBatch::~SpriteBatch() {
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::Init(GLDialect dialect) {
    if (!program_.Build("sprite", dialect, shaders::c_SpriteVertex, shaders::c_SpriteFragment,
                        shaders::SpriteAttributes()))
        return false;
    // A uniform write goes to the current program, so it is put in use before the sampler is
    // pointed at texture unit 0.
    program_.Use();
    program_.Set("u_Texture", 0);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    // The vertex array records the buffer bound at this moment, so vbo_ must be bound first.
    gl::FloatAttribute(0, 3, stride, offsetof(Vertex, position));
    gl::FloatAttribute(1, 2, stride, offsetof(Vertex, uv));
    gl::FloatAttribute(2, 4, stride, offsetof(Vertex, color));
    gl::FloatAttribute(3, 1, stride, offsetof(Vertex, additive));
    gl::BindVertexArray(0);
    return true;
}

void SpriteBatch::Begin(const glm::mat4& matrix) {
    if (matrix == matrix_) return;
    Flush();
    // Cleared after the flush, which may itself have sent the old matrix and set the flag.
    matrixSent_ = false;
    matrix_ = matrix;
}

void SpriteBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void SpriteBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const float additive = blend_ == BlendMode::Additive ? 1.0f : 0.0f;
    for (const Vertex* v : {&a, &b, &c}) {
        vertices_.push_back(*v);
        vertices_.back().additive = additive;
    }
}

void SpriteBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void SpriteBatch::Picture(const PictureAtlas::Region& picture, const glm::vec3& bottomLeft, const glm::vec3& topLeft,
                          const glm::vec3& topRight, const glm::vec3& bottomRight, const glm::vec4& color) {
    SetTexture(picture.texture);
    Quad({bottomLeft, picture.Uv({0, 0}), color}, {topLeft, picture.Uv({0, 1}), color},
         {topRight, picture.Uv({1, 1}), color}, {bottomRight, picture.Uv({1, 0}), color});
}

void SpriteBatch::Flush() {
    // Without a built program the queue is still emptied, or it would grow with each frame.
    if (vertices_.empty() || !program_.IsValid()) {
        vertices_.clear();
        return;
    }
    state_.UseProgram(program_.Id());
    // Uniforms stay with the program between draws, so an unchanged matrix is not sent again.
    if (!matrixSent_) {
        program_.Set("u_Matrix", matrix_);
        matrixSent_ = true;
    }
    state_.BindTexture(texture_);
    state_.SetBlend(BlendState::Premultiplied);
    state_.SetColorWrite(true);
    state_.SetPolygonOffset(false);
    state_.BindVertexArray(vao_);
    state_.BindArrayBuffer(vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    state_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

}  // namespace frontend
