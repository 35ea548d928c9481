// A linked GL program built from version-less GLSL bodies: the version line
// (and ES precision) is prepended here, so one source serves GL 3.3 core and
// GLES 3.0. Owns the program object; needs a current GL context.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// "#version 330 core" or "#version 300 es" plus default precisions.
std::string ShaderPrelude(bool es);

class Shader {
public:
    // Null, with the compiler's log under `name`, when either stage fails.
    static std::unique_ptr<Shader> Create(std::string_view name, std::string_view vertexBody,
                                          std::string_view fragmentBody, bool es);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    uint32_t program() const { return m_program; }
    const std::string& name() const { return m_name; }
    // -1 when the uniform is absent or optimised away.
    int Uniform(const char* uniformName) const;

private:
    Shader() = default;
    uint32_t m_program = 0;
    std::string m_name;
};

}  // namespace engine
