// Shader program building for the GL renderer (internal to engine/render). Sources are GLSL ES
// 3.00 bodies; the version line (ES 3.00 or desktop 3.30 core) and a define line are prepended.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine::gl_detail {

// The linked program, or 0 with `error` set to a one-line message.
GLuint LinkProgram(bool desktopGl, const char* vertex, const char* fragment, const char* define,
                   std::string& error);

}  // namespace engine::gl_detail
