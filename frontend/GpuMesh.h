#pragma once

#include "frontend/GL.h"
#include "frontend/MeshData.h"

namespace frontend {

// A MeshData uploaded to the GPU: one vertex buffer in a vertex array that also reads one
// MeshInstance per drawn copy (pointed at by the drawing, see MeshInstance).
// Attribute locations: 0 position, 1 normal, 2 colour, 3 flame, 4 tint.
class GpuMesh {
public:
    // Leaves the vertex array and buffer bindings as they were.
    explicit GpuMesh(MeshData data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    const MeshData& Data() const { return data_; }
    GLuint VertexArray() const { return vao_; }
    // Vertices of all parts (they follow one another).
    uint32_t VertexCount() const { return vertexCount_; }

private:
    MeshData data_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    uint32_t vertexCount_ = 0;
};

}  // namespace frontend
