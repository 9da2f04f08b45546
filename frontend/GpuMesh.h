#pragma once

#include "frontend/GL.h"
#include "frontend/MeshData.h"

namespace frontend {

// A MeshData uploaded to the GPU: one vertex buffer, drawn part by part.
// Attribute locations: 0 position, 1 normal, 2 colour, 3 flame, 4 tint.
class GpuMesh {
public:
    explicit GpuMesh(MeshData data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    const MeshData& Data() const { return data_; }
    void Bind() const;
    void DrawPart(const MeshPart& part) const;

private:
    MeshData data_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace frontend
