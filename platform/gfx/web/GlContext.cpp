#include "platform/gfx/Gl.h"

namespace engine::gfx {

// A WebGL 2 context: what the window asked for (GLES 3), or no context at all.
bool GlIsDesktop() {
    return false;
}

int GlVersion() {
    return 30;
}

}  // namespace engine::gfx
