#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "frontend/GL.h"

namespace frontend {

// A vertex and fragment shader pair linked into a program. The sources are written once, without
// a version line; the dialect's prefix ("#version 330 core", or "#version 300 es" with precision
// defaults) is put in front, so the same text serves desktop and ES contexts.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    static std::string Prefix(GLDialect dialect);

    // Attribute names bound to locations 0, 1, 2... in order. False (with the compiler's or the
    // linker's message logged under `name`) when the program can't be built.
    bool Build(std::string_view name, GLDialect dialect, std::string_view vertexSource,
               std::string_view fragmentSource, const std::vector<std::string>& attributes);
    bool IsValid() const { return program_ != 0; }
    GLuint Id() const { return program_; }

    void Use() const;
    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, glm::vec3 value);
    void Set(const char* uniform, glm::vec4 value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    GLint Location(const char* uniform);
    void Release();

    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace frontend
