#pragma once
// The GL entry points: desktop OpenGL 3.3 core through libepoxy, or WebGL2 (OpenGL ES 3.0) in the
// browser. The renderer calls only what both have.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

#if defined(__EMSCRIPTEN__)
/// The shading language line every shader starts with.
inline constexpr const char* kGlslVersion = "#version 300 es\n";
/// What follows it: ES has no default float precision in fragment shaders.
inline constexpr const char* kGlslPreamble = "precision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
inline constexpr const char* kGlslPreamble = "";
#endif

/// Whether the current context has everything the renderer calls: a WebGL2 context always does
/// (the host asks for version 2), a desktop one from OpenGL 3.3 on.
inline bool GlContextSufficient() {
#if defined(__EMSCRIPTEN__)
  return true;
#else
  return epoxy_gl_version() >= 33;
#endif
}

}  // namespace Engine
