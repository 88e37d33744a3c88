#include "engine/platform/Device.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace Engine {
namespace {

struct DeviceState {
  bool languageSet = false;
  SystemLanguage language = SystemLanguage::Unknown;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool editor = false;
  Device::Opener opener = nullptr;
  OrientationSettings orientation;
  Device::OrientationApplier orientationApplier = nullptr;
};

DeviceState& State() { return RunContext::Current().Get<DeviceState>(); }

#if defined(__EMSCRIPTEN__)
// clang-format off
EM_JS(int, AirturnOpenInBrowser, (const char* address), {
  const opened = window.open(UTF8ToString(address), '_blank');
  if (!opened) return 0;
  opened.opener = null;  // the store's page gets no handle on the game's
  return 1;
});
// clang-format on

// A page opens only what a browser hands on safely: web pages over https and the stores' own
// schemes (a phone passes those to the store). Plain http and mail are refused here.
bool OpenWithPlatform(const std::string& address) {
  for (std::string_view scheme : {"https://", "market://", "itms-apps://"})
    if (address.compare(0, scheme.size(), scheme) == 0)
      return AirturnOpenInBrowser(address.c_str()) != 0;
  return false;
}
#else
bool OpenWithPlatform(const std::string& address) {
  // No shell: the address is one argument, whatever it holds.
  char program[] = "xdg-open";
  std::string arg = address;
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  // The handler may take as long as a browser takes to start: the game's thread never waits for
  // it. A detached waiter reaps it, so that no zombie is left.
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
#endif

}  // namespace

SystemLanguage Device::systemLanguage() {
  if (State().languageSet) return State().language;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // An empty variable is passed over: with LC_ALL empty and LANG=de_DE, "de_DE" is parsed.
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

void Device::SetSystemLanguage(SystemLanguage language) {
  State().languageSet = language != SystemLanguage::Unknown;
  State().language = language;
}

RuntimePlatform Device::platform() { return State().platform; }
void Device::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

bool Device::isEditor() { return State().editor; }
void Device::SetEditor(bool editor) { State().editor = editor; }

bool Device::IsOpenableAddress(std::string_view address) {
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
  // refused as control characters.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  for (std::string_view scheme : {"https://", "http://", "mailto:", "market://", "itms-apps://"})
    if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) return true;
  return false;
}

bool Device::OpenAddress(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    Log::Error("Refusing to open an address that is not a web, mail or store address");
    return false;
  }
  const std::string a(address);
  const bool opened = State().opener ? State().opener(a) : OpenWithPlatform(a);
  if (!opened) Log::Warning("The address could not be opened: " + a);
  return opened;
}

void Device::SetOpener(Opener opener) { State().opener = opener; }

const OrientationSettings& Device::orientationSettings() { return State().orientation; }

void Device::SetOrientationSettings(const OrientationSettings& settings) {
  // Stored first, so an applier that reads orientationSettings() sees the new values.
  State().orientation = settings;
  if (State().orientationApplier) State().orientationApplier(settings);
}

// Installing an applier does not replay the stored settings; it first runs at the next
// SetOrientationSettings.
void Device::SetOrientationApplier(OrientationApplier applier) {
  State().orientationApplier = applier;
}

}  // namespace Engine
