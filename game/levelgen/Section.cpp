/*
 * Looks up the section data at the root of a template, answers difficulty and par questions from
 * it, and hands a section's template to the scene's tester. The lookups share one search, Of,
 * which gives null for a missing template, root or component, and each caller turns that null into
 * its own answer: no difficulty, or nothing added to the par.
 */
#include "game/levelgen/Section.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/levelgen/ISectionTester.h"

namespace Game {

std::optional<int32_t> Section::DifficultyOf(const Engine::Ref<Engine::Template>& section) {
  const Section* s = Of(section);
  return s ? std::optional<int32_t>(s->difficulty) : std::nullopt;
}

const Section* Section::Of(const Engine::Ref<Engine::Template>& section) {
  const Engine::Template* t = section.Get();
  const Engine::SceneObject* root = t ? t->root() : nullptr;
  if (!root) return nullptr;
  // Every pool of every generation reads this: compare type records, cheaper than a cast.
  for (std::size_t i = 0; i < root->componentCount(); ++i) {
    const Engine::Component& c = root->component(i);
    // An exact type match is enough because Section is final, so no derived type can be missed and
    // the static cast is sound.
    if (&c.GetType() == &StaticType()) return static_cast<const Section*>(&c);
  }
  return nullptr;
}

float Section::ParOf(const std::vector<Engine::Ref<Engine::Template>>& level) {
  float sum = 0;
  for (const auto& t : level)
    if (const Section* s = Of(t)) sum += s->par;
  return sum;
}

void Section::Test() {
  if (!sourceTemplate) {
    Engine::Log::Warning("Section: made from no template, nothing to test", &sceneObject());
    return;
  }
  TestSection(sourceTemplate);
}

void Section::TestSection(const Engine::Ref<Engine::Template>& section) {
  if (!section || !Engine::Scene::Exists()) return;
  if (ISectionTester* tester = Engine::Scene::Current().FindFirst<ISectionTester>())
    tester->TestSection(section);
}

void Section::DeclareMethods(Engine::MethodList& m) { m.Add("Test", &Section::Test); }

}  // namespace Game
