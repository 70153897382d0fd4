// GL state helpers of the GL renderer (internal to engine/render): a cache of blend, depth,
// cull and program state that skips redundant calls, and a growing stream buffer.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine::gl_detail {

// Keeps the blend, depth and cull state to skip redundant GL calls.
struct StateCache {
    int blend = -1;  // 0 off, else src | dst << 16
    int depthWrite = -1;
    int depthTest = -1;
    int cull = -1;  // 0 off, 1 back, 2 front
    int mirrored = -1;
    GLuint program = 0;

    void Reset() { *this = {}; }
    void Blend(bool on, GLenum src, GLenum dst) {
        const int key = on ? static_cast<int>(src | (dst << 16)) + 1 : 0;
        if (key == blend) return;
        if (on) {
            if (blend <= 0) glEnable(GL_BLEND);
            // The alpha channel of the target stays opaque, whatever the colour factors.
            glBlendFuncSeparate(src, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        blend = key;
    }
    void DepthWrite(bool on) {
        if (static_cast<int>(on) == depthWrite) return;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        depthWrite = on;
    }
    void DepthTest(bool on) {
        if (static_cast<int>(on) == depthTest) return;
        on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        depthTest = on;
    }
    void Cull(int mode) {
        if (mode == cull) return;
        if (mode == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            if (cull <= 0) glEnable(GL_CULL_FACE);
            glCullFace(mode == 1 ? GL_BACK : GL_FRONT);
        }
        cull = mode;
    }
    // Front faces wind clockwise in the left-handed world (seen through the view's Z mirror);
    // a mirrored world matrix turns them anticlockwise.
    void FrontFace(bool mirror) {
        if (static_cast<int>(mirror) == mirrored) return;
        glFrontFace(mirror ? GL_CCW : GL_CW);
        mirrored = mirror;
    }
    void Use(GLuint p) {
        if (p == program) return;
        glUseProgram(p);
        program = p;
    }
};

// A vertex buffer that grows and is refilled every frame.
struct StreamBuffer {
    GLuint name = 0;
    GLenum target = GL_ARRAY_BUFFER;
    size_t capacity = 0;

    void Upload(const void* data, size_t bytes) {
        glBindBuffer(target, name);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};

}  // namespace engine::gl_detail
