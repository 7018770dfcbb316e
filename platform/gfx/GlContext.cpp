/*
 * Forwards both context queries to libepoxy, which inspects the current GL context.
 */
#include "platform/gfx/Gl.h"

namespace engine::gfx {

bool GlIsDesktop() {
    return epoxy_is_desktop_gl();
}

int GlVersion() {
    return epoxy_gl_version();
}

}  // namespace engine::gfx
