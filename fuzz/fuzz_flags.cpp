// Feeds arbitrary bytes to the player's command line, split into arguments at each '\0'. Parsing
// either refuses with a message or gives options within their documented bounds.
//   build/fuzz/fuzz/fuzz_flags -dict=fuzz/flags.dict NEW_CORPUS_DIR fuzz/corpus/flags
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/PlayerOptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text = Airturn::Fuzz::AsText(data, size);
  std::vector<std::string> args;
  while (!text.empty()) {
    const std::size_t nul = text.find('\0');
    args.emplace_back(text.substr(0, nul));
    if (nul == std::string_view::npos) break;
    text.remove_prefix(nul + 1);
  }
  const auto parsed = Airturn::PlayerOptions::Parse(args);
  if (!parsed) return 0;  // refused, with a message (a failed Result always has one)
  const Airturn::PlayerOptions& o = parsed.value;
  using Options = Airturn::PlayerOptions;
  if (o.width < 1 || o.width > Options::kMaxSide || o.height < 1 || o.height > Options::kMaxSide)
    std::abort();
  if (o.frames < -1) std::abort();
  if (o.headless && o.frames < 0 && o.replay.empty()) std::abort();  // a replay has its own length
  if (!o.screenshot.empty() && o.frames < 0) std::abort();
  if (o.parSurvey && (!o.headless || !o.autoplay || !o.replay.empty())) std::abort();
  return 0;
}
