#pragma once

// OpenGL entry points of the front end, loaded from the current context. The same calls serve an
// OpenGL 3.3 core, an OpenGL ES 3.0 and a WebGL 2 context; only functions present in all of them
// are listed. Call them as gl::Viewport(...).
#include <cstddef>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#define DOUSE_GL_FUNCTIONS(X)                                              \
    X(PFNGLGETSTRINGPROC, GetString)                                       \
    X(PFNGLGETERRORPROC, GetError)                                         \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                   \
    X(PFNGLVIEWPORTPROC, Viewport)                                         \
    X(PFNGLSCISSORPROC, Scissor)                                           \
    X(PFNGLENABLEPROC, Enable)                                             \
    X(PFNGLDISABLEPROC, Disable)                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                     \
    X(PFNGLCLEARPROC, Clear)                                               \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                       \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                       \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                       \
    X(PFNGLCOLORMASKPROC, ColorMask)                                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                       \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                     \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                   \
    X(PFNGLFINISHPROC, Finish)                                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                 \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                 \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                         \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                               \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                 \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                     \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                               \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                     \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                       \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                       \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                       \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                         \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                           \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                     \
    X(PFNGLBUFFERDATAPROC, BufferData)                                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                   \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                     \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                   \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                   \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                     \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                               \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)

namespace frontend {

// Which shading language the context speaks: GLSL 3.30 core, or GLSL ES 3.00 (OpenGL ES 3.0 and
// WebGL 2).
enum class GLDialect { Desktop330, ES300 };

}  // namespace frontend

namespace frontend::gl {

#define DOUSE_GL_DECLARE(type, name) extern type name;
DOUSE_GL_FUNCTIONS(DOUSE_GL_DECLARE)
#undef DOUSE_GL_DECLARE

// Looks up one entry point of the current context by its name ("glViewport").
using ProcLoader = void* (*)(const char* name);

// Loads every entry point through `loader`; false (with an error line naming the first missing
// one) when one is absent.
bool Load(ProcLoader loader);

#if defined(__EMSCRIPTEN__)
// Takes the WebGL functions the program is linked with.
void LoadLinked();
#endif

// Logs any pending GL errors with `where`; answers whether there were none.
bool CheckErrors(const char* where);

// Turns on attribute `index` of the bound vertex array: `components` floats at `offset` bytes
// into each vertex of `stride` bytes in the bound buffer.
void FloatAttribute(GLuint index, GLint components, GLsizei stride, size_t offset);

}  // namespace frontend::gl
