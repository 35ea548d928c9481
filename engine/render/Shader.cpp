/*
 * Turns GLSL bodies into a linked GL program: Create puts the same prelude before both stages, and
 * the Shader it returns deletes the program on destruction.
 */
#include "engine/render/Shader.h"

#include "engine/platform/GL.h"
#include "engine/platform/GlProgram.h"

namespace engine {

std::string ShaderPrelude(bool es) {
    // ES fragment shaders have no default precision for float or sampler2DShadow, so without these
    // lines they would not compile.
    if (es)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

std::unique_ptr<Shader> Shader::Create(std::string_view name, std::string_view vertexBody,
                                       std::string_view fragmentBody, bool es) {
    const std::string prelude = ShaderPrelude(es);
    GLuint prog = LinkGlProgram("Shader " + std::string(name), prelude + std::string(vertexBody),
                                prelude + std::string(fragmentBody));
    if (!prog) return nullptr;
    // The constructor is private and out of std::make_unique's reach, hence the plain new.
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
