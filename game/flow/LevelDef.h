#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/Field.h"
#include "game/flow/DifficultyPoolElem.h"

namespace Game {

/// A band of consecutive level indices and how their levels are made. Sections are templates
/// whose root carries a `Section` component (see `CoreDef`).
struct LevelDef {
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
  }
};

}  // namespace Game
