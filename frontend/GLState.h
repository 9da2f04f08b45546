#pragma once

#include <cstdint>

#include "frontend/GL.h"

namespace frontend {

// What one frame asked of GL, counted by GLState.
struct DrawStats {
    int drawCalls = 0;            // draw commands sent
    int instances = 0;            // copies they drew (a plain draw counts one)
    int stateChanges = 0;         // program, vertex array, buffer, texture, blend, depth and mask changes sent
    int skippedStateChanges = 0;  // asked for while already so, and not sent
};

// How new pixels mix with what is drawn: off, classic alpha, additive light, or premultiplied
// colour (which serves alpha and additive sprites alike in one draw).
enum class BlendState { Off, Alpha, Additive, Premultiplied };

// The GL state the front end draws with, as last set. Every renderer sets what it needs through
// here, so a state already set is not sent again, and every draw is counted. The cache starts
// unknown at each frame, so anything set outside it between frames is set again.
//
// Code that binds behind its back (uploads of textures and meshes) puts the old binding back.
class GLState {
public:
    // Forgets the cached state, sets the fixed state of a frame and starts new counts.
    void BeginFrame();
    // The counts since BeginFrame.
    const DrawStats& Stats() const { return stats_; }

    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vertexArray);
    void BindArrayBuffer(GLuint buffer);
    void BindTexture(GLuint texture);  // on texture unit 0
    void SetBlend(BlendState blend);
    void SetDepthTest(bool on);
    void SetDepthWrite(bool on);
    void SetColorWrite(bool on);
    // Pulls what is drawn towards the camera (decals on the ground), by a fixed amount.
    void SetPolygonOffset(bool on);

    void DrawArrays(GLenum mode, GLint first, GLsizei count);
    void DrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances);

private:
    // unknown, off or on; an unknown flag is always sent
    enum class Flag : int8_t { Unknown = -1, Off = 0, On = 1 };
    static constexpr GLuint c_Unknown = ~0u;

    // Whether `wanted` is news (then it is cached and counted as a change, else as skipped).
    template <class T>
    bool Changes(T& cached, T wanted);
    bool Changes(Flag& cached, bool wanted);
    void Capability(GLenum capability, Flag& cached, bool on);

    GLuint program_ = c_Unknown;
    GLuint vertexArray_ = c_Unknown;
    GLuint arrayBuffer_ = c_Unknown;
    GLuint texture_ = c_Unknown;
    Flag blendOn_ = Flag::Unknown;
    GLuint blendFunction_ = c_Unknown;  // the BlendState last sent while blending
    Flag depthTest_ = Flag::Unknown;
    Flag depthWrite_ = Flag::Unknown;
    Flag colorWrite_ = Flag::Unknown;
    Flag polygonOffset_ = Flag::Unknown;
    DrawStats stats_;
};

// Shares the draw calls of a frame out among its passes: each Into takes the calls sent since
// the one before (or since it was made).
class PassCalls {
public:
    explicit PassCalls(const GLState& state) : state_(state), before_(state.Stats().drawCalls) {}
    void Into(int& calls) {
        const int now = state_.Stats().drawCalls;
        calls += now - before_;
        before_ = now;
    }
    // The calls since the last Into belong to a pass that counts its own.
    void Skip() { before_ = state_.Stats().drawCalls; }

private:
    const GLState& state_;
    int before_;
};

}  // namespace frontend
