/*
 * Linear probing over a power-of-two table, where a probe ends at the key or at a free slot
 * because Insert grows the table before it could pass half full.
 */
#include "engine/physics/bullet/PairSet.h"

#include <algorithm>
#include <utility>

namespace Engine::Detail {

std::size_t PairSet::SlotOf(uint64_t key) const {
  // The two 32-bit ids are mixed so that pairs sharing a collider spread over the table.
  uint64_t h = key * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  while (slots_[i] != kEmpty && slots_[i] != key) i = (i + 1) & mask;
  return i;
}

bool PairSet::Insert(uint64_t key) {
  // With 16 slots the eighth key still fits (16 > 16 is false) and the ninth doubles the table to
  // 32. A table with no slots grows to 16 here, before SlotOf derives its mask from the size.
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t i = SlotOf(key);
  if (slots_[i] == key) return false;
  slots_[i] = key;
  ++size_;
  return true;
}

bool PairSet::Contains(uint64_t key) const { return !slots_.empty() && slots_[SlotOf(key)] == key; }

void PairSet::Clear() {
  if (size_ == 0) return;
  std::fill(slots_.begin(), slots_.end(), kEmpty);
  size_ = 0;
}

void PairSet::Swap(PairSet& other) noexcept {
  slots_.swap(other.slots_);
  std::swap(size_, other.size_);
}

void PairSet::Grow() {
  std::vector<uint64_t> old(std::max<std::size_t>(16, slots_.size() * 2), kEmpty);
  old.swap(slots_);
  size_ = 0;
  for (const uint64_t k : old)
    if (k != kEmpty) Insert(k);
}

}  // namespace Engine::Detail
