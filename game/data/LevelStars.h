#pragma once
#include <cstdint>

#include "engine/reflect/FieldVisitor.h"
#include "toolkit/persistence/SerializableDictionary.h"

namespace Game {

/// The most stars each level has earned, by level index. A record written before stars existed
/// has none, and reads as no level starred yet.
struct LevelStars {
  Toolkit::Persistence::SerializableDictionary<int64_t, int32_t> best;

  /// Keeps `stars` for `level` when they beat what it holds (a level never loses stars); true
  /// when they did.
  bool Keep(int64_t level, int32_t stars);
  /// The stars held for `level`; 0 for a level never starred.
  int32_t Of(int64_t level) const;
  /// The stars of every level together.
  int64_t Total() const;

  void Reflect(Engine::FieldVisitor& v) { best.Reflect(v); }
};

}  // namespace Game
