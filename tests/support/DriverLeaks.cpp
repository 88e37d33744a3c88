// Mesa, LLVM under it, and D-Bus keep a few allocations made while a context is opened or a
// shader is first compiled until the process ends; they are not ours to free. The drivers stay
// loaded until the end (an OpenGL library reference that is never given back), so that the leak
// check can name them, and is told to leave them alone.
#include <SDL.h>
#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n";
}

namespace {

class KeepDriversLoaded final : public testing::Environment {
 public:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
  }
};

[[maybe_unused]] testing::Environment* const kDrivers =
    testing::AddGlobalTestEnvironment(new KeepDriversLoaded);

}  // namespace
