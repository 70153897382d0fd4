// Shader compilation and program linking.
#include "engine/render/GlProgram.h"

namespace engine::gl_detail {

namespace {

// Builds a GL program from two shader bodies. LinkProgram compiles the vertex stage and then the
// fragment stage through this helper, links them and returns the program name. Each step that
// fails returns 0 with error set, after deleting the objects created so far, so the caller has
// nothing to clean up.
GLuint Compile(bool desktopGl, GLenum type, const char* define, const char* body,
               std::string& error) {
    const char* header = desktopGl
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // GLSL wants the version line first, so the header leads; the define comes next so that the
    // body can test it.
    const char* parts[3] = {header, define, body};
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        for (char& c : error) {
            if (c == '\n') c = ' ';
        }
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint LinkProgram(bool desktopGl, const char* vs, const char* fs, const char* define,
                   std::string& error) {
    const GLuint v = Compile(desktopGl, GL_VERTEX_SHADER, define, vs, error);
    if (!v) return 0;
    const GLuint f = Compile(desktopGl, GL_FRAGMENT_SHADER, define, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only flagged for deletion here and go away with the program, whether or
    // not the link worked.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine::gl_detail
