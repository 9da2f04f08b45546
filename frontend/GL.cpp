/*
 * Defines the GL function pointers and fills them from the list in the header, so a function added
 * there needs no edit here. Load or LoadLinked has to run before the other helpers, as the
 * pointers start out null.
 */
#include "frontend/GL.h"

#include "engine/core/Log.h"

namespace frontend::gl {

#define DOUSE_GL_DEFINE(type, name) type name = nullptr;
DOUSE_GL_FUNCTIONS(DOUSE_GL_DEFINE)
#undef DOUSE_GL_DEFINE

bool Load(ProcLoader loader) {
#define DOUSE_GL_LOAD(type, name)                                                             \
    name = reinterpret_cast<type>(loader("gl" #name));                                        \
    if (!name) {                                                                              \
        engine::Log::Error("[GL] The OpenGL context has no function gl{}", #name);             \
        return false;                                                                         \
    }
    DOUSE_GL_FUNCTIONS(DOUSE_GL_LOAD)
#undef DOUSE_GL_LOAD
    return true;
}

#if defined(__EMSCRIPTEN__)
void LoadLinked() {
#define DOUSE_GL_LINK(type, name) name = &::gl##name;
    DOUSE_GL_FUNCTIONS(DOUSE_GL_LINK)
#undef DOUSE_GL_LINK
}
#endif

bool CheckErrors(const char* where) {
    bool clean = true;
    // GL can hold several error flags and hands out one per call; the limit ends the loop on a
    // context that keeps reporting errors.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = GetError();
        if (error == GL_NO_ERROR) break;
        engine::Log::Error("[GL] Error 0x{:04x} at {}", static_cast<unsigned>(error), where);
        clean = false;
    }
    return clean;
}

void FloatAttribute(GLuint index, GLint components, GLsizei stride, size_t offset) {
    EnableVertexAttribArray(index);
    // With a buffer bound, GL reads this pointer argument as a byte offset.
    VertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

}  // namespace frontend::gl
