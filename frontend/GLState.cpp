/*
 * Remembers the GL state it has set and sends a change only when the wanted value differs,
 * counting changes sent, changes skipped and draws. BeginFrame forgets all of it at the start of a
 * frame. Tracked state changed directly through gl:: within a frame leaves the memory stale, and a
 * later setter may then skip a call that was needed.
 */
#include "frontend/GLState.h"

namespace frontend {

namespace {
// Negative offsets pull a surface towards the viewer, so one lying flat on another passes the
// depth test.
constexpr GLfloat c_DecalOffsetFactor = -1.0f;
constexpr GLfloat c_DecalOffsetUnits = -4.0f;
}  // namespace

// The fresh object also zeroes the counters, so a frame's stats have to be read before the next
// call.
void GLState::BeginFrame() {
    *this = GLState();
    // BindTexture remembers a single texture, which holds only while unit 0 stays active.
    gl::ActiveTexture(GL_TEXTURE0);
    gl::DepthFunc(GL_LEQUAL);
    gl::PolygonOffset(c_DecalOffsetFactor, c_DecalOffsetUnits);
}

// Stores the new value at once, so a caller that gets true has to make the GL call.
template <class T>
bool GLState::Changes(T& cached, T wanted) {
    if (cached == wanted) {
        ++stats_.skippedStateChanges;
        return false;
    }
    cached = wanted;
    ++stats_.stateChanges;
    return true;
}

bool GLState::Changes(Flag& cached, bool wanted) { return Changes<Flag>(cached, wanted ? Flag::On : Flag::Off); }

void GLState::Capability(GLenum capability, Flag& cached, bool on) {
    if (!Changes(cached, on)) return;
    if (on)
        gl::Enable(capability);
    else
        gl::Disable(capability);
}

void GLState::UseProgram(GLuint program) {
    if (Changes(program_, program)) gl::UseProgram(program);
}

void GLState::BindVertexArray(GLuint vertexArray) {
    if (Changes(vertexArray_, vertexArray)) gl::BindVertexArray(vertexArray);
}

void GLState::BindArrayBuffer(GLuint buffer) {
    if (Changes(arrayBuffer_, buffer)) gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GLState::BindTexture(GLuint texture) {
    if (Changes(texture_, texture)) gl::BindTexture(GL_TEXTURE_2D, texture);
}

void GLState::SetBlend(BlendState blend) {
    Capability(GL_BLEND, blendOn_, blend != BlendState::Off);
    // Off leaves the remembered function alone, so going back to the same mode only enables
    // blending again.
    if (blend == BlendState::Off || !Changes(blendFunction_, static_cast<GLuint>(blend))) return;
    switch (blend) {
        case BlendState::Off: break;
        case BlendState::Alpha:
            // Alpha builds up as coverage: 0.5 over 0.5 gives 0.75.
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendState::Additive: gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendState::Premultiplied:
            gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void GLState::SetDepthTest(bool on) { Capability(GL_DEPTH_TEST, depthTest_, on); }

void GLState::SetDepthWrite(bool on) {
    if (Changes(depthWrite_, on)) gl::DepthMask(on ? GL_TRUE : GL_FALSE);
}

void GLState::SetColorWrite(bool on) {
    const GLboolean mask = on ? GL_TRUE : GL_FALSE;
    if (Changes(colorWrite_, on)) gl::ColorMask(mask, mask, mask, mask);
}

void GLState::SetPolygonOffset(bool on) { Capability(GL_POLYGON_OFFSET_FILL, polygonOffset_, on); }

void GLState::DrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++stats_.drawCalls;
    ++stats_.instances;
    gl::DrawArrays(mode, first, count);
}

void GLState::DrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    ++stats_.drawCalls;
    stats_.instances += instances;
    gl::DrawArraysInstanced(mode, first, count, instances);
}

}  // namespace frontend
