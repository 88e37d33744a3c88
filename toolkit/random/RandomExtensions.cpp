/*
 * Converts a generator to and from a flat byte array and turns its samples into booleans, bounded
 * integers and floats. Save and Restore share one layout, the two indices first and then the table
 * in order, so a change to one must be matched in the other. The drawing helpers advance the
 * generator they are given, while Save only reads it.
 */
#include "toolkit/random/RandomExtensions.h"

#include <algorithm>

namespace Toolkit::Random {
namespace {

// Moves the caller's cursor on by four bytes, so consecutive calls lay values end to end. The low
// byte goes first: 258 is written as 2, 1, 0, 0.
void PutInt(uint8_t*& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<uint8_t>(bits >> shift);
}

int32_t GetInt(const uint8_t*& in) {
  uint32_t bits = 0;
  for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<uint32_t>(*in++) << shift;
  return static_cast<int32_t>(bits);
}

bool IsTableIndex(int32_t i) { return i >= 0 && i < SeededRandom::TableSize; }

}  // namespace

RandomState RandomExtensions::Save(const SeededRandom& generator) {
  RandomState state;
  uint8_t* out = state.State.data();
  PutInt(out, generator.inext_);
  PutInt(out, generator.inextp_);
  for (int32_t entry : generator.table_) PutInt(out, entry);
  return state;
}

std::optional<SeededRandom> RandomExtensions::Restore(const RandomState& state) {
  const uint8_t* in = state.State.data();
  const int32_t inext = GetInt(in);
  const int32_t inextp = GetInt(in);
  // Sample uses the indices to address the table after one increment, so a stored -5 would become
  // -4 and read outside it.
  if (!IsTableIndex(inext) || !IsTableIndex(inextp)) return std::nullopt;
  std::array<int32_t, SeededRandom::TableSize> table{};
  for (int32_t& entry : table) entry = GetInt(in);
  return SeededRandom(table, inext, inextp);
}

bool RandomExtensions::Bool(SeededRandom& generator) { return generator.NextDouble() >= 0.5; }

int32_t RandomExtensions::MinMax(SeededRandom& generator, int32_t first, int32_t second) {
  if (first == second) return first;
  const int32_t lo = std::min(first, second);
  const int32_t hi = std::max(first, second);
  // In 64 bits so that the widest span cannot overflow.
  const int64_t span = static_cast<int64_t>(hi) - lo + 1;
  // For bounds 3 and 7 the span is 5, and a sample of 12 gives 3 + 12 % 5 = 5.
  return static_cast<int32_t>(lo + generator.Next() % span);
}

float RandomExtensions::MinMax(SeededRandom& generator, float min, float max) {
  const double from = min;
  return static_cast<float>(from + (static_cast<double>(max) - from) * generator.NextDouble());
}

}  // namespace Toolkit::Random
