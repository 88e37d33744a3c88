#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/FieldBounds.h"

namespace Game {

class CoreDef;

/// The root component of every section template: the difficulty class the level draw matches.
class Section final : public Engine::Component {
  AIRTURN_OBJECT(Section, Engine::Component)

 public:
  static constexpr float kMostPar = 3600;  ///< seconds, checked at load

  int32_t difficulty = 0;
  /// Depth from this section's origin to its exit, where a chained level lays the next section.
  float length = 0;
  /// Seconds the bot takes over this section as a level lays it (the run-up from a standstill,
  /// the rest at its pace); 0 for a section not timed yet.
  float par = 0;
  /// The template this section was made from, set by whoever makes it; none for a section built
  /// otherwise.
  Engine::Ref<Engine::Template> sourceTemplate;

  /// Called by the core controller right after the section is created; sections need nothing yet.
  void Setup(const CoreDef& /*def*/) {}

  /// The difficulty of the `Section` at a template's root; none when the template is gone or its
  /// root has no `Section` (such a template is never matched by difficulty).
  static std::optional<int32_t> DifficultyOf(const Engine::Ref<Engine::Template>& section);
  /// The `Section` at a template's root, or null.
  static const Section* Of(const Engine::Ref<Engine::Template>& section);

  /// The par of a level: the sum of its sections' pars (a template without a `Section` adds 0).
  static float ParOf(const std::vector<Engine::Ref<Engine::Template>>& level);

  /// Plays this section alone next: `TestSection` of the template it was made from.
  void Test();
  /// The scene's section tester (the application shell) restarts into a level of `section`
  /// alone on its next frame; without a tester, or without a template, nothing happens.
  static void TestSection(const Engine::Ref<Engine::Template>& section);

  static void DeclareMethods(Engine::MethodList& m);
  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "difficulty", difficulty);
    Engine::Field(v, "length", length);
    Engine::Field(v, "par", par);
    Engine::RejectOutside(v, "par", par, 0.0f, kMostPar);
  }
};

}  // namespace Game
