#include "game/levelgen/Section.h"

#include "engine/core/SceneObject.h"

namespace Game {

std::optional<int32_t> Section::DifficultyOf(const Engine::Ref<Engine::Template>& section) {
  const Engine::Template* t = section.Get();
  const Section* s = t && t->root() ? t->root()->GetComponent<Section>() : nullptr;
  if (!s) return std::nullopt;
  return s->difficulty;
}

}  // namespace Game
