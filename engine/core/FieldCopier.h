#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

/// Copies the authored fields of one object to another of the same type, remapping handles
/// through `remap` (source object's handle → copy's handle); unmapped handles are kept.
class FieldCopier {
 public:
  using Remap = std::unordered_map<uint64_t, HandleBase>;
  static uint64_t Key(HandleBase h) { return (uint64_t{h.index} << 32) | h.generation; }

  explicit FieldCopier(const Remap& remap) : remap_(remap) {}
  void Copy(Object& source, Object& destination);

 private:
  class Collector;
  class Applier;
  const Remap& remap_;
  std::vector<std::pair<void*, std::size_t>> fields_;  // reused between copies
};

}  // namespace Engine
