/*
 * Describes the per-instance vertex attributes to GL: Enable switches them on for the bound vertex
 * array, and Point sets where in the bound buffer they are read.
 */
#include "frontend/MeshInstance.h"

namespace frontend {

void MeshInstance::Enable() {
    for (GLuint i = 0; i < c_LocationCount; ++i) {
        gl::EnableVertexAttribArray(c_FirstLocation + i);
        gl::VertexAttribDivisor(c_FirstLocation + i, 1);
    }
}

void MeshInstance::Point(size_t offset) {
    const GLsizei stride = sizeof(MeshInstance);
    auto attribute = [&](GLuint location, GLint components, size_t at) {
        gl::VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + at));
    };
    // A matrix attribute takes one location per column, so column 2 of the model matrix is
    // location 7, 32 bytes into it.
    for (GLuint column = 0; column < 4; ++column)
        attribute(c_FirstLocation + column, 4, offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
    // These columns are three floats wide, 12 bytes apart.
    for (GLuint column = 0; column < 3; ++column)
        attribute(c_FirstLocation + 4 + column, 3, offsetof(MeshInstance, normal) + column * sizeof(glm::vec3));
    attribute(c_FirstLocation + 7, 4, offsetof(MeshInstance, color));
    attribute(c_FirstLocation + 8, 4, offsetof(MeshInstance, look));
}

}  // namespace frontend
