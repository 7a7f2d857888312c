#pragma once

// Engine-internal: the GL API itself.

// The GL API the renderer calls: libepoxy's loader on the desktop (OpenGL 3.3 core), the
// browser's WebGL 2 through the GLES 3 headers. The renderer keeps to what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace cw::render {

// Whether the current context offers everything the renderer uses. A browser context is WebGL 2
// (OpenGL ES 3.0) or none at all, since the page asks for nothing older.
inline bool ContextIsCapable() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return epoxy_gl_version() >= 33;
#endif
}

}  // namespace cw::render
