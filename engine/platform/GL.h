// The one place GL headers are pulled in. Desktop builds call the core
// entry points straight from GLVND's libOpenGL (no loader); web/phone builds
// use the GLES 3 header. Code above this must stick to the GL 3.3 / ES 3.0
// common subset so the same calls work on both context kinds.
#pragma once
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(LS_GLES_HEADERS)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
