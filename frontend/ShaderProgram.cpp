/*
 * Turns a pair of shader bodies into one linked GL program and feeds its uniforms. Build prefixes
 * both texts for the dialect, compiles them, fixes the attribute locations and links; program_ is
 * set after a successful link, so zero means nothing usable was built. The setters find locations
 * by name through a cache that is emptied together with the program. They write to whichever
 * program is current, so this one has to be in use first.
 */
#include "frontend/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace frontend {

namespace {

// Shaders and programs keep their logs alike; `getInfo` and `getLog` pick which one is read.
std::string InfoLog(GLuint id, PFNGLGETSHADERIVPROC getInfo, PFNGLGETSHADERINFOLOGPROC getLog) {
    // GL counts the terminating NUL in this length and reports 0 when there is no log; one byte is
    // kept even then. Returning c_str() cuts the text at the NUL.
    GLint length = 0;
    getInfo(id, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(id, length, nullptr, text.data());
    return text.c_str();
}

std::string ShaderLog(GLuint shader) { return InfoLog(shader, gl::GetShaderiv, gl::GetShaderInfoLog); }
std::string ProgramLog(GLuint program) { return InfoLog(program, gl::GetProgramiv, gl::GetProgramInfoLog); }

GLuint Compile(std::string_view name, GLenum stage, const std::string& source) {
    GLuint shader = gl::CreateShader(stage);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("[ShaderProgram] The {} shader of '{}' does not compile: {}",
                           stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, ShaderLog(shader));
        // The log belongs to the shader object, so it has to be read before this.
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

std::string ShaderProgram::Prefix(GLDialect dialect) {
    if (dialect == GLDialect::ES300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

bool ShaderProgram::Build(std::string_view name, GLDialect dialect, std::string_view vertexSource,
                          std::string_view fragmentSource, const std::vector<std::string>& attributes) {
    // Releasing first means a failed rebuild leaves the object invalid with an empty cache, not
    // still holding the former program.
    Release();
    name_ = std::string(name);
    const std::string prefix = Prefix(dialect);
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, prefix + std::string(vertexSource));
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, prefix + std::string(fragmentSource));
    // Both stages are compiled before this test, so one attempt logs the errors of both; a stage
    // that did compile is deleted here.
    if (!vertex || !fragment) {
        if (vertex) gl::DeleteShader(vertex);
        if (fragment) gl::DeleteShader(fragment);
        return false;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    // Bound locations take effect at link time, so this has to precede LinkProgram.
    for (size_t i = 0; i < attributes.size(); ++i)
        gl::BindAttribLocation(program, static_cast<GLuint>(i), attributes[i].c_str());
    gl::LinkProgram(program);
    // While attached, the shaders are just flagged for deletion; GL frees them along with the
    // program.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("[ShaderProgram] '{}' does not link: {}", name, ProgramLog(program));
        gl::DeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void ShaderProgram::Release() {
    if (program_) gl::DeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

GLint ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint location = gl::GetUniformLocation(program_, uniform);
    // A name the program lacks gives -1, which is cached too; GL ignores uniform writes to -1.
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, float value) { gl::Uniform1f(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, int value) { gl::Uniform1i(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, glm::vec3 value) { gl::Uniform3f(Location(uniform), value.x, value.y, value.z); }
void ShaderProgram::Set(const char* uniform, glm::vec4 value) {
    gl::Uniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}
void ShaderProgram::Set(const char* uniform, const glm::mat3& value) {
    // glm stores matrices column by column, as GL expects, hence no transpose.
    gl::UniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    gl::UniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace frontend
