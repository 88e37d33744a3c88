#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace Game {

/// The working pool of one level generation: a copy of the section catalogue from which drawn
/// sections are removed. Each entry's difficulty is read once, when it joins the pool.
class SectionPool {
 public:
  using SectionRef = Engine::Ref<Engine::Template>;

  SectionPool() = default;
  /// The catalogue without every entry that `avoid` contains.
  SectionPool(std::span<const SectionRef> catalogue, std::span<const SectionRef> avoid);

  /// Appends the entries of difficulty `diff` to `out`, in pool order.
  void CollectDifficulty(int32_t diff, std::vector<SectionRef>& out) const;
  /// Appends a section of known difficulty (a refill).
  void Add(const SectionRef& section, int32_t difficulty);
  /// Removes the first occurrence of `section`; nothing when it is not there.
  void RemoveFirst(const SectionRef& section);

  std::size_t size() const { return entries_.size(); }
  const SectionRef& operator[](std::size_t i) const { return entries_[i].section; }

 private:
  struct Entry {
    SectionRef section;
    std::optional<int32_t> difficulty;
  };
  std::vector<Entry> entries_;
};

}  // namespace Game
