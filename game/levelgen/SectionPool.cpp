/*
 * Keeps sections in insertion order, each paired with a difficulty that is settled on entry, so
 * CollectDifficulty compares stored numbers instead of opening templates again.
 */
#include "game/levelgen/SectionPool.h"

#include <algorithm>

#include "game/levelgen/Section.h"

namespace Game {

SectionPool::SectionPool(std::span<const SectionRef> catalogue, std::span<const SectionRef> avoid) {
  entries_.reserve(catalogue.size());
  // Duplicates in the catalogue stay as separate entries, while a single match in avoid drops all
  // of them.
  for (const SectionRef& section : catalogue)
    if (std::find(avoid.begin(), avoid.end(), section) == avoid.end())
      entries_.push_back(Entry{section, Section::DifficultyOf(section)});
}

void SectionPool::CollectDifficulty(int32_t diff, std::vector<SectionRef>& out) const {
  // An entry without a difficulty equals no number, so it is passed over even when diff is 0.
  for (const Entry& e : entries_)
    if (e.difficulty == diff) out.push_back(e.section);
}

void SectionPool::Add(const SectionRef& section, int32_t difficulty) {
  entries_.push_back(Entry{section, difficulty});
}

void SectionPool::RemoveFirst(const SectionRef& section) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.section == section; });
  if (it != entries_.end()) entries_.erase(it);
}

}  // namespace Game
