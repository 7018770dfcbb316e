// Process-wide setup for the window and renderer tests.
//
// SDL unloads the GL libraries whenever the last GL window closes, and Mesa frees some of
// its start-up allocations only at exit. Holding one extra reference to the GL library for
// the whole run keeps Mesa mapped, so LeakSanitizer can name (and skip) those driver-owned
// blocks instead of reporting anonymous leaks; our own leaks are still caught.
#include <cstdlib>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}

namespace {

class KeepGlLoaded : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};

// gtest owns registered environments.
[[maybe_unused]] const ::testing::Environment* const kKeepGlLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepGlLoaded);

}  // namespace
