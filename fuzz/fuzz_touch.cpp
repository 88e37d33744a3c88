// Feeds arbitrary bytes to the touch-script reader, then plays what it took for a few frames. A
// read either takes every event line or fails naming a line and takes nothing; nothing may crash,
// hang or grow without bound.
//   build/fuzz/fuzz/fuzz_touch -dict=fuzz/touch.dict NEW_CORPUS_DIR fuzz/corpus/touch
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Loop.h"
#include "engine/host/TouchScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kFrames = 3;

// Lines that hold an event: not blank, not a comment.
std::size_t EventLines(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::size_t n = 0;
  for (std::string line, first; std::getline(lines, line);) {
    std::istringstream words(line);
    if (words >> first && first[0] != '#') ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Airturn::Fuzz::Setup("touch");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = Airturn::Fuzz::AsText(data, size);
  Engine::Loop loop;
  auto owned = std::make_unique<Engine::ScriptedInput>();
  Engine::ScriptedInput& script = *owned;
  const Engine::Status read = Engine::ReadTouchScript(text, "t.txt", script);
  if (!read) {
    if (read.error.rfind("t.txt:", 0) != 0 || script.pending() != 0) std::abort();
    return 0;
  }
  if (script.pending() != EventLines(text)) std::abort();
  loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(owned)));
  loop.RunFrames(kFrames);
  return 0;
}
