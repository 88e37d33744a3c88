#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Detail {

/// A set of collider-pair keys with constant-time insert and look-up, open addressing in one
/// buffer: once it has grown to a step's number of contacts, clearing and refilling it allocate
/// nothing.
class PairSet {
 public:
  /// Adds `key`; false when it was there already.
  bool Insert(uint64_t key);
  bool Contains(uint64_t key) const;
  /// Empties the set, keeping its buffer.
  void Clear();
  /// Removes every key for which `drop(key)` is true.
  template <class Drop>
  void EraseIf(Drop drop) {
    kept_.clear();
    for (const uint64_t k : slots_)
      if (k != kEmpty && !drop(k)) kept_.push_back(k);
    if (kept_.size() == size_) return;
    Clear();
    for (const uint64_t k : kept_) Insert(k);
  }
  void Swap(PairSet& other) noexcept;
  std::size_t size() const { return size_; }

 private:
  // No pair has this key: collider ids are never both 2^32 - 1.
  static constexpr uint64_t kEmpty = ~uint64_t{0};

  std::size_t SlotOf(uint64_t key) const;
  void Grow();

  std::vector<uint64_t> slots_;  // a power of two in size, at most half full
  std::vector<uint64_t> kept_;   // scratch for EraseIf
  std::size_t size_ = 0;
};

}  // namespace Engine::Detail
