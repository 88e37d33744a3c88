/*
 * Fills a 56-entry table from one seed, then makes each number by subtracting one table entry from
 * another and writing the result back over the first. The two indices advance together, and with
 * the table they are the whole state. Each draw goes through Sample, so an extra or missing call
 * shifts the values that follow.
 */
#include "toolkit/random/SeededRandom.h"

#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace Toolkit::Random {
namespace {

// The reference arithmetic wraps on overflow (a seed near the 32-bit limits overflows while the
// table is mixed); C++20 makes the unsigned round trip do exactly that.
int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t WrapIntoRange(int32_t value) {
  return value < 0 ? static_cast<int32_t>(static_cast<uint32_t>(value) + SeededRandom::MBIG)
                   : value;
}

constexpr double kInvMBIG = 1.0 / SeededRandom::MBIG;

}  // namespace

SeededRandom::SeededRandom() : SeededRandom(Engine::TickCountMs()) {}

SeededRandom::SeededRandom(int32_t seed) {
  // The smallest 32-bit integer cannot be negated without overflow, so MBIG replaces it. The sign
  // is dropped: seeds 5 and -5 give the same sequence.
  const int32_t sub =
      seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
  int32_t mj = MSEED - sub;
  table_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so this visits slots 1 to 54 once each: 21, 42, 8, 29 and so on.
    const int ii = (21 * i) % 55;
    table_[ii] = mk;
    mk = WrapIntoRange(WrappingSub(mj, mk));
    mj = table_[ii];
  }
  for (int pass = 0; pass < 4; ++pass)
    for (int i = 1; i < 56; ++i)
      table_[i] = WrapIntoRange(WrappingSub(table_[i], table_[1 + (i + 30) % 55]));
  inext_ = 0;
  inextp_ = 21;
}

SeededRandom::SeededRandom(const std::array<int32_t, TableSize>& table, int32_t inext,
                           int32_t inextp)
    : table_(table), inext_(inext), inextp_(inextp) {}

int32_t SeededRandom::Sample() {
  if (++inext_ >= TableSize) inext_ = 1;
  if (++inextp_ >= TableSize) inextp_ = 1;
  int32_t r = WrappingSub(table_[inext_], table_[inextp_]);
  // MBIG itself would make NextDouble return 1.0, so it becomes MBIG - 1.
  if (r == MBIG) --r;
  r = WrapIntoRange(r);
  table_[inext_] = r;
  return r;
}

int32_t SeededRandom::Next() { return Sample(); }

double SeededRandom::NextDouble() { return Sample() * kInvMBIG; }

int32_t SeededRandom::Next(int32_t min, int32_t max) {
  if (max < min) {
    Engine::Log::Error("SeededRandom::Next: max " + std::to_string(max) + " is below min " +
                       std::to_string(min) + "; returning min");
    return min;
  }
  const int64_t range = static_cast<int64_t>(max) - min;
  // For bounds 3 and 7, a double of 0.6 gives 3 + 2 = 5. Equal bounds still use a sample.
  if (range <= MBIG) return static_cast<int32_t>(min + static_cast<int64_t>(NextDouble() * range));
  // A wide range needs more than 31 bits: the second sample refines the first.
  const double first = Sample();
  const double fine = (first + Sample() * kInvMBIG) * kInvMBIG;
  return static_cast<int32_t>(min + static_cast<int64_t>(fine * static_cast<double>(range)));
}

}  // namespace Toolkit::Random
