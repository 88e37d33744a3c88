#include "engine/core/RunState.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<RunState::ResetFn>& Resets() {
  static std::vector<RunState::ResetFn> resets;
  return resets;
}

}  // namespace

void RunState::Register(ResetFn reset) {
  std::vector<ResetFn>& resets = Resets();
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void RunState::ResetAll() {
  const std::vector<ResetFn>& resets = Resets();
  // Indices: a reset may register a holder it touches for the first time (one that starts at its
  // defaults and needs no reset).
  for (std::size_t i = resets.size(); i-- > 0;) resets[i]();
}

}  // namespace Engine
