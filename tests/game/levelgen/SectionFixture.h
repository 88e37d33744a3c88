#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/flow/CoreDef.h"
#include "game/levelgen/Section.h"

namespace Game::Test {

/// Section templates built in code, with a `CoreDef` that uses them; shared by the level tests
/// and the level benchmark.
class SectionFixture {
 public:
  using SectionRef = Engine::Ref<Engine::Template>;

  /// A template named `name` whose root carries a `Section` of `difficulty` (none: no Section).
  SectionRef Make(const std::string& name, std::optional<int32_t> difficulty) {
    auto root = Engine::SceneObject::CreateDetached(name);
    if (difficulty) root->AddComponent<Section>().difficulty = *difficulty;
    templates_.push_back(std::make_unique<Engine::Template>(std::move(root)));
    return *templates_.back();
  }

  /// One band of `sectionCount` sections drawing from `pool` (and `alt` at odd positions).
  LevelDef& SetBand(int32_t sectionCount, std::vector<DifficultyPoolElem> pool,
                    std::vector<DifficultyPoolElem> alt = {}) {
    def.levels.assign(1, LevelDef{});
    LevelDef& band = def.levels.front();
    band.levelCount = 1;
    band.sectionCount = sectionCount;
    band.randomDiffPool = std::move(pool);
    band.randomDiffPoolAlt = std::move(alt);
    return band;
  }

  CoreDef def;

 private:
  std::vector<std::unique_ptr<Engine::Template>> templates_;
};

}  // namespace Game::Test
