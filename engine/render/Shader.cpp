#include "engine/render/Shader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GL.h"

namespace engine {

std::string ShaderPrelude(bool es) {
    if (es)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {
GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        Log::Error("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") +
                   log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

std::unique_ptr<Shader> Shader::Create(std::string_view name, std::string_view vertexBody,
                                       std::string_view fragmentBody, bool es) {
    const std::string prelude = ShaderPrelude(es);
    GLuint vs = Compile(GL_VERTEX_SHADER, prelude + std::string(vertexBody), name);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude + std::string(fragmentBody), name);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // A linked program needs its shaders no more; detached, the driver frees
    // their compiled code now instead of keeping it as long as the program.
    glDetachShader(prog, vs);
    glDetachShader(prog, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(prog, GLsizei(log.size()), nullptr, log.data());
        Log::Error("Shader " + std::string(name) + " (link): " + log.data());
        glDeleteProgram(prog);
        return nullptr;
    }
    std::unique_ptr<Shader> sh(new Shader());
    sh->m_program = prog;
    sh->m_name = std::string(name);
    return sh;
}

Shader::~Shader() {
    if (m_program) glDeleteProgram(m_program);
}

int Shader::Uniform(const char* uniformName) const { return glGetUniformLocation(m_program, uniformName); }

}  // namespace engine
