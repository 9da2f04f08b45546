/*
 * Uploads a mesh into a static vertex buffer, records its attribute layout in a vertex array, and
 * deletes both with the object. A GL context must be current at both ends.
 */
#include "frontend/GpuMesh.h"

#include <cstddef>

#include "frontend/MeshInstance.h"

namespace frontend {

GpuMesh::GpuMesh(MeshData data) : data_(std::move(data)) {
    // Counted now, because the vertices are cleared after the upload.
    vertexCount_ = static_cast<uint32_t>(data_.vertices.size());
    GLint boundArray = 0, boundBuffer = 0;
    gl::GetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    gl::GetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    // Bound before the attributes are set, so that this vertex array records them.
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
    MeshInstance::Enable();
    gl::BindVertexArray(static_cast<GLuint>(boundArray));
    // The array buffer binding is not part of vertex array state, so it needs its own restore.
    gl::BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(boundBuffer));
    // the CPU copy keeps only what drawing needs
    data_.vertices.clear();
    data_.vertices.shrink_to_fit();
}

GpuMesh::~GpuMesh() {
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

}  // namespace frontend
