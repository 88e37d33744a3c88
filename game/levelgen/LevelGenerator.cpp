/*
 * Builds a level's section list from the definitions, the index and a generator. `GenerateLevel`
 * puts the opening and closing sections around a middle part, which `GetLevelSectionList` takes
 * from the band or fills by calling `DrawSection` per position. One pool is shared by the draws of
 * a level, so a section does not come back until its difficulty has run out. The number and order
 * of random draws decide the level for a seed, so changing either changes existing levels.
 */
#include "game/levelgen/LevelGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "game/levelgen/Section.h"
#include "toolkit/random/RandomExtensions.h"
#include "toolkit/random/RandomPoolUtils.h"

namespace Game {
namespace {

using Toolkit::Random::RandomExtensions;
using Toolkit::Random::RandomPoolUtils;

// Catalogue entries of difficulty `diff`, in catalogue order; they refill the pool.
std::vector<LevelGenerator::SectionRef> RefillFromCatalogue(const CoreDef& def, int32_t diff,
                                                            SectionPool& pool) {
  std::vector<LevelGenerator::SectionRef> found;
  for (const auto& section : def.sections)
    if (Section::DifficultyOf(section) == diff) found.push_back(section);
  // The found sections go into the pool as well as to the caller, so the one picked next can be
  // removed again: a refill of three leaves two for later draws. Sections to avoid are not
  // filtered out here.
  for (const auto& section : found) pool.Add(section, diff);
  return found;
}

}  // namespace

SectionList LevelGenerator::GenerateLevel(const CoreDef& def, int64_t levelIdx,
                                          Toolkit::Random::SeededRandom& random,
                                          std::span<const SectionRef> forceLevel,
                                          std::span<const SectionRef> previousSections) {
  SectionList level;
  if (def.initialSection) level.push_back(def.initialSection);
  // A forced middle part takes no random draws, so the generator is left where it was.
  if (!forceLevel.empty())
    level.insert(level.end(), forceLevel.begin(), forceLevel.end());
  else {
    const SectionList middle = GetLevelSectionList(def, levelIdx, random, previousSections);
    level.insert(level.end(), middle.begin(), middle.end());
  }
  if (def.finalSection) level.push_back(def.finalSection);
  return level;
}

SectionList LevelGenerator::GetLevelSectionList(const CoreDef& def, int64_t levelIdx,
                                                Toolkit::Random::SeededRandom& random,
                                                std::span<const SectionRef> sectionsToAvoid) {
  const LevelDef& level = def.GetLevel(levelIdx);
  // Returned as authored: neither the section count nor the sections to avoid apply, and nothing
  // is drawn.
  if (!level.forcedSections.empty()) return level.forcedSections;

  SectionPool pool(def.sections, sectionsToAvoid);
  const int32_t start = def.initialSection ? 1 : 0;
  // `sectionCount` includes the opening and closing sections. A count of 5 with both set gives
  // positions 1 to 3, so three draws; with neither it gives positions 0 to 4, so five. A count too
  // small for both gives no draws.
  const int32_t end = def.finalSection ? level.sectionCount - 1 : level.sectionCount;
  SectionList middle;
  for (int32_t position = start; position < end; ++position)
    if (SectionRef section = DrawSection(level, def, position, levelIdx, pool, random))
      middle.push_back(section);
  return middle;
}

LevelGenerator::SectionRef LevelGenerator::DrawSection(const LevelDef& level,
                                                       const CoreDef& coreDef, int32_t index,
                                                       int64_t levelIdx,
                                                       SectionPool& currentSectionsPool,
                                                       Toolkit::Random::SeededRandom& random) {
  // Odd positions use the alternate pool when there is one. As the opening section takes position
  // 0, the first draw after it is at position 1 and already uses the alternate pool.
  const bool alternate = !level.randomDiffPoolAlt.empty() && index % 2 == 1;
  const int32_t diff = RandomPoolUtils::DrawElementFromPool(
      random, alternate ? level.randomDiffPoolAlt : level.randomDiffPool);

  std::vector<SectionRef> candidates;
  candidates.reserve(currentSectionsPool.size());
  currentSectionsPool.CollectDifficulty(diff, candidates);
  // The pool can lack this difficulty because earlier draws used it up or because its sections are
  // to be avoided; the refill covers both cases.
  if (candidates.empty()) {
    Engine::Log::Info("No more section with diff " + std::to_string(diff), &coreDef);
    candidates = RefillFromCatalogue(coreDef, diff, currentSectionsPool);
    if (candidates.empty()) {
      Engine::Log::Warning("No section with difficulty " + std::to_string(diff) +
                               " found, referenced in level " + std::to_string(levelIdx) +
                               ". Will use random other difficulty",
                           &coreDef);
      // This last resort ignores the pool, so it can repeat a section of this level or bring back
      // one that was to be avoided.
      candidates = coreDef.sections;
    }
  }
  if (candidates.empty()) {
    Engine::Log::Warning("No section drawn at position " + std::to_string(index) + " of level " +
                             std::to_string(levelIdx) + ": the section catalogue is empty",
                         &coreDef);
    return {};
  }
  const SectionRef picked = RandomExtensions::ListElem(random, candidates);
  // Without this, the next draw of the same difficulty could pick the same section again.
  currentSectionsPool.RemoveFirst(picked);
  return picked;
}

}  // namespace Game
