#pragma once
#include <cstdint>
#include <string>

#include "engine/reflect/FieldVisitor.h"

namespace Game {

/// The record's part for the level of the day: the day's best run as its checked result stands.
/// A record written before it existed reads as no best.
struct DailyBest {
  std::string date;  ///< "2026-12-31"; empty: no daily run kept
  int64_t score = 0;
  int64_t milliseconds = 0;  ///< the run's length
  bool won = false;

  void Reflect(Engine::FieldVisitor& v);
};

}  // namespace Game
