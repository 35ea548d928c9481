/*
 * Builds a GL program from a vertex and a fragment source, and needs a current GL context.
 * LinkGlProgram sends both sources through Compile, links the results and drops the shaders
 * whether or not the link worked. Compile and link faults both go through LogFailure, and the
 * caller gets 0.
 */
#include "engine/platform/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The driver's message for a shader or a program, through the matching pair of
// query calls.
template <class GetIv, class GetLog>
void LogFailure(std::string_view name, const char* what, GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // A length of 0 or 1 means no message; the single zero byte still makes log.data() a valid
    // empty string. The length GL reports includes the terminator.
    std::vector<char> log(size_t(len > 1 ? len : 1), '\0');
    getLog(object, GLsizei(log.size()), nullptr, log.data());
    Log::Error(std::string(name) + " (" + what + "): " + log.data());
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    // The null length array tells GL that the source ends at its zero byte.
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    LogFailure(name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", s, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(s);
    return 0;
}

}  // namespace

GLuint LinkGlProgram(std::string_view name, const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!fs) {
        // The vertex shader already exists here and would leak on this return.
        glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Deleting an attached shader only flags it, so detaching comes first.
    glDetachShader(prog, vs);
    glDetachShader(prog, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (ok) return prog;
    LogFailure(name, "link", prog, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(prog);
    return 0;
}

}  // namespace engine
