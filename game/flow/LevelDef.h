#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/FieldBounds.h"
#include "game/flow/DifficultyPoolElem.h"

namespace Game {

/// A band of consecutive level indices and how their levels are made. Sections are templates
/// whose root carries a `Section` component (see `CoreDef`).
struct LevelDef {
  /// Bounds checked at load: the generator builds a list of `sectionCount` entries per level.
  static constexpr int32_t kMostLevels = 1'000'000;
  static constexpr int32_t kMostSections = 64;

  int32_t levelCount = 0;    ///< level indices this band covers
  int32_t sectionCount = 0;  ///< sections per level, the opening and closing ones included
  std::vector<DifficultyPoolElem> randomDiffPool;
  std::vector<DifficultyPoolElem> randomDiffPoolAlt;  ///< when not empty, used at odd positions
  std::vector<Engine::Ref<Engine::Template>> forcedSections;  ///< when not empty, no draw

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "levelCount", levelCount);
    Engine::Field(v, "sectionCount", sectionCount);
    Engine::Field(v, "randomDiffPool", randomDiffPool);
    Engine::Field(v, "randomDiffPoolAlt", randomDiffPoolAlt);
    Engine::Field(v, "forcedSections", forcedSections);
    Engine::RejectOutside(v, "levelCount", levelCount, 1, kMostLevels);
    Engine::RejectOutside(v, "sectionCount", sectionCount, 1, kMostSections);
  }
};

}  // namespace Game
