#pragma once
// The OpenGL entry points the renderer draws with: libepoxy's loader on the desktop; in the
// browser WebGL 2 through emscripten's GLES 3 headers (GlContext.cpp and its web twin).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gfx {

// Whether the current context is desktop OpenGL (else OpenGL ES / WebGL), and its version
// as major * 10 + minor.
bool GlIsDesktop();
int GlVersion();

}  // namespace engine::gfx
