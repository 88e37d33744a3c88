#pragma once
#include <concepts>
#include <cstdint>
#include <limits>
#include <ranges>
#include <type_traits>

#include "toolkit/random/SeededRandom.h"

namespace Toolkit::Random {

/// A record with an `element` to draw and an integer `weight` (a `RandomPoolElement<T>`).
template <class E>
concept PoolElement = requires(const E& e) {
  e.element;
  { e.weight } -> std::convertible_to<int32_t>;
};

/// Weighted draws over lists of pool elements.
class RandomPoolUtils {
 public:
  RandomPoolUtils() = delete;

  /// The sum of every weight, zero and negative ones included, wrapping at 32 bits.
  template <std::ranges::input_range P>
  requires PoolElement<std::ranges::range_value_t<P>>
  static int32_t getPoolMaxValue(const P& pool) {
    uint32_t total = 0;
    for (const auto& e : pool) total += static_cast<uint32_t>(static_cast<int32_t>(e.weight));
    return static_cast<int32_t>(total);
  }

  /// A weighted draw: one sample d in 0..total, then the first entry of positive weight whose
  /// running sum reaches d. So the first positive entry has one chance more than its weight. An
  /// empty pool, or one whose weights leave no draw range (a total below -1, or at the 32-bit
  /// limit), still consumes its sample and gives the element type's default.
  template <std::ranges::input_range P>
  requires PoolElement<std::ranges::range_value_t<P>>
  static auto DrawElementFromPool(SeededRandom& generator, const P& pool) {
    using Element = std::remove_cvref_t<decltype(std::ranges::range_value_t<P>::element)>;
    const int32_t total = getPoolMaxValue(pool);
    if (total < -1 || total == std::numeric_limits<int32_t>::max()) {
      generator.Next();
      return Element{};
    }
    const int32_t d = generator.Next(0, total + 1);
    int64_t runningSum = 0;
    for (const auto& e : pool) {
      if (e.weight < 1) continue;
      runningSum += e.weight;
      if (d <= runningSum) return Element(e.element);
    }
    return Element{};
  }
};

}  // namespace Toolkit::Random
