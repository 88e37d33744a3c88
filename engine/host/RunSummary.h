#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/StateHash.h"

namespace Engine {

/// What a run leaves to compare runs by: the frame count, the number of rigid bodies, and a hash
/// of the state (the frame count, every rigid body's pose and velocities, then the game's own
/// figures). Two headless runs of one scene with one seed and one input script end with the same
/// hash. The game adds its figures in `HostOptions::summarize` with `Add`: each goes into the
/// hash and into the summary line under its name.
class RunSummary {
 public:
  uint64_t frames = 0;
  std::size_t bodies = 0;
  StateHash hash;

  void Add(const std::string& name, int64_t value);
  void Add(const std::string& name, double value);

  /// One JSON object on one line: {"frames": ..., "hash": "...", "bodies": ..., <the game's>}.
  std::string ToJsonLine() const;

 private:
  struct Figure {
    std::string name;
    bool integer;
    int64_t whole;
    double real;
  };
  std::vector<Figure> figures_;
};

}  // namespace Engine
