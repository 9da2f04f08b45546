#include "frontend/GpuMesh.h"

#include <cstddef>

namespace frontend {

GpuMesh::GpuMesh(MeshData data) : data_(std::move(data)) {
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.vertices.size() * sizeof(MeshVertex)),
                   data_.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    gl::FloatAttribute(0, 3, stride, offsetof(MeshVertex, position));
    gl::FloatAttribute(1, 3, stride, offsetof(MeshVertex, normal));
    gl::FloatAttribute(2, 4, stride, offsetof(MeshVertex, color));
    gl::FloatAttribute(3, 1, stride, offsetof(MeshVertex, flame));
    gl::FloatAttribute(4, 1, stride, offsetof(MeshVertex, tint));
    gl::BindVertexArray(0);
    // the CPU copy keeps only what drawing needs
    data_.vertices.clear();
    data_.vertices.shrink_to_fit();
}

GpuMesh::~GpuMesh() {
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

void GpuMesh::Bind() const { gl::BindVertexArray(vao_); }

void GpuMesh::DrawPart(const MeshPart& part) const {
    gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(part.first), static_cast<GLsizei>(part.count));
}

}  // namespace frontend
