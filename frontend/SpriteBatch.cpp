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
                        {"a_Position", "a_TexCoord", "a_Color"}))
        return false;
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    gl::FloatAttribute(0, 3, stride, offsetof(Vertex, position));
    gl::FloatAttribute(1, 2, stride, offsetof(Vertex, uv));
    gl::FloatAttribute(2, 4, stride, offsetof(Vertex, color));
    gl::BindVertexArray(0);
    return true;
}

void SpriteBatch::Begin(const glm::mat4& matrix) {
    Flush();
    matrix_ = matrix;
}

void SpriteBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void SpriteBatch::SetBlend(BlendMode blend) {
    if (blend == blend_) return;
    Flush();
    blend_ = blend;
}

void SpriteBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void SpriteBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void SpriteBatch::Flush() {
    if (vertices_.empty() || !program_.IsValid()) {
        vertices_.clear();
        return;
    }
    program_.Use();
    program_.Set("u_Matrix", matrix_);
    program_.Set("u_Texture", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::Enable(GL_BLEND);
    if (blend_ == BlendMode::Additive)
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    vertices_.clear();
}

void SpriteBatch::End() {
    Flush();
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace frontend
