// One GL program from two complete shader sources, shared by the 3D and the
// UI renderers.
#pragma once
#include <string>
#include <string_view>

#include "engine/platform/GL.h"

namespace engine {

// Compiles both stages and links them. On a failure it logs
// "<name> (vertex|fragment|link): <driver log>", frees what it made and
// returns 0. The shaders are detached and deleted once linked, so the driver
// frees their compiled code now instead of keeping it with the program.
GLuint LinkGlProgram(std::string_view name, const std::string& vertexSource, const std::string& fragmentSource);

}  // namespace engine
