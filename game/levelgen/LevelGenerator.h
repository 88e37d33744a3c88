#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/flow/CoreDef.h"
#include "game/levelgen/SectionPool.h"
#include "toolkit/random/SeededRandom.h"

namespace Game {

/// A level's section templates, in play order.
using SectionList = std::vector<Engine::Ref<Engine::Template>>;

/// Turns a level index into its list of section templates: the optional opening section, a
/// middle part authored for the band or drawn by difficulty from the catalogue, the optional
/// closing section. Stateless: every random choice goes through `random`, so the same seed and
/// inputs give the same list.
class LevelGenerator {
 public:
  using SectionRef = SectionPool::SectionRef;

  LevelGenerator() = delete;

  /// The whole level. A non-empty `forceLevel` replaces the middle part (no band is read);
  /// `previousSections` are kept out of the draw until a refill brings them back.
  static SectionList GenerateLevel(const CoreDef& def, int64_t levelIdx,
                                   Toolkit::Random::SeededRandom& random,
                                   std::span<const SectionRef> forceLevel = {},
                                   std::span<const SectionRef> previousSections = {});
  /// The middle part: the band's forced sections as they are, else one draw per position
  /// between the opening and closing sections. Draws that find no section at all (an empty
  /// catalogue) are left out.
  static SectionList GetLevelSectionList(const CoreDef& def, int64_t levelIdx,
                                         Toolkit::Random::SeededRandom& random,
                                         std::span<const SectionRef> sectionsToAvoid = {});
  /// Draws the section at position `index` of the level (positions count the opening section)
  /// and removes it from the pool. A difficulty the pool has run out of is refilled from the
  /// catalogue; one the catalogue lacks falls back to the whole catalogue. With an empty
  /// catalogue: none, and a warning.
  static SectionRef DrawSection(const LevelDef& level, const CoreDef& coreDef, int32_t index,
                                int64_t levelIdx, SectionPool& currentSectionsPool,
                                Toolkit::Random::SeededRandom& random);
};

}  // namespace Game
