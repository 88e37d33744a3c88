#pragma once
#include <array>
#include <cstdint>

namespace Toolkit::Random {

/// The seeded generator behind every random choice of a level: Knuth's subtractive generator,
/// bit-exact, because replays and level sequences depend on the exact draws. Every operation
/// below consumes one sample unless it says otherwise.
class SeededRandom {
 public:
  static constexpr int32_t MBIG = 2147483647;
  static constexpr int32_t MSEED = 161803398;
  static constexpr int TableSize = 56;

  /// Seeded with the system's millisecond tick count.
  SeededRandom();
  explicit SeededRandom(int32_t seed);

  /// A non-negative integer in 0..2147483646.
  int32_t Next();
  /// A double in [0, 1).
  double NextDouble();
  /// An integer in [min, max); `max` below `min` is the caller's mistake: it is logged as an
  /// error and gives `min`, taking no sample. Ranges wider than 2147483647 take two samples.
  int32_t Next(int32_t min, int32_t max);

 private:
  friend class RandomExtensions;  // Save and Restore

  SeededRandom(const std::array<int32_t, TableSize>& table, int32_t inext, int32_t inextp);
  int32_t Sample();

  std::array<int32_t, TableSize> table_{};  // entry 0 is never read
  int32_t inext_ = 0;
  int32_t inextp_ = 21;
};

}  // namespace Toolkit::Random
