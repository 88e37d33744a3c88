// Mesa, LLVM under it, and D-Bus keep a few allocations made while a context is opened or a
// shader is first compiled until the process ends; they are not ours to free. The drivers stay
// loaded until the end, so that the leak check can name them, and is told to leave them alone.
//
// Mesa unloads its driver when the last context goes. The driver's libraries hold thread-local
// storage, and the leak check, walking the main thread's thread-local blocks at exit, then reads
// the freed block and crashes. So, where the leak check runs, a first context is opened here and
// every library it brought in is pinned for the life of the process.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <string>
#include <vector>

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
int ListLibrary(dl_phdr_info* info, size_t, void* out) {
  if (info->dlpi_name && *info->dlpi_name)
    static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
  return 0;
}

std::vector<std::string> LoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(ListLibrary, &names);
  return names;
}

// Every library the context brought in, not only the driver's own: without a display the
// context comes through EGL, whose helpers hold thread-local storage too.
void PinLibrariesLoadedSince(const std::vector<std::string>& before) {
  for (const std::string& name : LoadedLibraries())
    if (std::find(before.begin(), before.end(), name) == before.end())
      dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Opens and closes one hidden context, so that Mesa loads its driver, and pins what it loaded.
// The context also draws: the driver sets up the main thread's state for drawing at the first
// draw, and when that came only late in a test (an off-screen run drawing just its pictures), the
// leak check read a thread-local block of it wrong at exit and crashed.
void LoadAndPinDrivers() {
  const std::vector<std::string> before = LoadedLibraries();
  SDL_Window* window =
      SDL_CreateWindow("drivers", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return;
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
    using Clear = void (*)(unsigned);
    using Finish = void (*)();
    if (auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear")))
      clear(0x4000);  // GL_COLOR_BUFFER_BIT
    if (auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))) finish();
    PinLibrariesLoadedSince(before);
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
