#pragma once
#include <cstdint>
#include <optional>
#include <ranges>

#include "toolkit/random/RandomState.h"
#include "toolkit/random/SeededRandom.h"

namespace Toolkit::Random {

/// Helpers over a `SeededRandom`. Each consumes exactly the samples stated, because a replay
/// reproduces a level only if every draw lines up.
class RandomExtensions {
 public:
  RandomExtensions() = delete;

  /// The generator's whole state (no sample).
  static RandomState Save(const SeededRandom& generator);
  /// A new generator that continues where the saved one stood; none when the bytes are not a
  /// state `Save` could have written (no sample).
  [[nodiscard]] static std::optional<SeededRandom> Restore(const RandomState& state);

  /// True when the next double is at least 0.5 (one sample).
  static bool Bool(SeededRandom& generator);
  /// An integer between the bounds, both included, given in either order: a plain modulo of
  /// one sample, or no sample when the bounds are equal.
  static int32_t MinMax(SeededRandom& generator, int32_t first, int32_t second);
  /// `min + (max - min) * NextDouble()` in double precision, rounded to float (one sample).
  static float MinMax(SeededRandom& generator, float min, float max);

  /// `MinMax(0, count - 1)`: no sample for a count of 1.
  static int32_t ListIndex(SeededRandom& generator, int32_t count) {
    return MinMax(generator, 0, count - 1);
  }
  /// `ListIndex` over the collection's count.
  template <std::ranges::sized_range C>
  static int32_t ListIndex(SeededRandom& generator, const C& collection) {
    return ListIndex(generator, static_cast<int32_t>(std::ranges::size(collection)));
  }
  /// The entry at `ListIndex(list)`. An empty list draws as `ListIndex(0)` does (one sample) and
  /// gives the element type's default.
  template <std::ranges::random_access_range L>
  static std::ranges::range_value_t<L> ListElem(SeededRandom& generator, const L& list) {
    const int32_t i = ListIndex(generator, list);
    if (i < 0 || i >= static_cast<int32_t>(std::ranges::size(list))) return {};
    return std::ranges::begin(list)[i];
  }
};

}  // namespace Toolkit::Random
