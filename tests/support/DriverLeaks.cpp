// Mesa, LLVM under it, and D-Bus keep a few allocations made while a context is opened or a
// shader is first compiled until the process ends; they are not ours to free. The drivers stay
// loaded until the end, so that the leak check can name them, and is told to leave them alone.
//
// Mesa unloads its driver when the last context goes. The driver's libraries hold thread-local
// storage, and the leak check, walking the main thread's thread-local blocks at exit, then reads
// the freed block and crashes. So, where the leak check runs, a first context is opened here and
// every driver library it brought in is pinned for the life of the process.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n";
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
bool IsDriverLibrary(const char* path) {
  for (const char* part : {"_dri.so", "libgallium", "libLLVM", "libGLX_mesa", "libEGL_mesa"})
    if (std::strstr(path, part)) return true;
  return false;
}

int PinDriverLibrary(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && IsDriverLibrary(info->dlpi_name))
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

// Opens and closes one hidden context, so that Mesa loads its driver, and pins what it loaded.
void LoadAndPinDrivers() {
  SDL_Window* window =
      SDL_CreateWindow("drivers", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return;
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
    dl_iterate_phdr(PinDriverLibrary, nullptr);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(window);
}
#endif

class KeepDriversLoaded final : public testing::Environment {
 public:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
#if defined(__SANITIZE_ADDRESS__)
    LoadAndPinDrivers();
    // Start the tests with video as fresh as if no window had been: no leftover focus or events.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
#endif
    SDL_GL_LoadLibrary(nullptr);
  }
};

[[maybe_unused]] testing::Environment* const kDrivers =
    testing::AddGlobalTestEnvironment(new KeepDriversLoaded);

}  // namespace
