#pragma once
#include <cstdint>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/CoreBehaviour.h"
#include "game/rider/ScoreType.h"

namespace Game {

/// Reported on every increase: its low 32 bits, where it came from, and its kind.
using ScoreEvent = Engine::EventList<int32_t, Engine::Ref<Engine::SceneObject>, ScoreType>;

/// The run's score. Nothing in the game's code raises it: authored event lists may call
/// `IncScore`.
class ScoreController final : public CoreBehaviour {
  AIRTURN_OBJECT(ScoreController, CoreBehaviour)

 public:
  ScoreEvent onScore;

  int64_t Score() const { return score; }
  void SetScore(int64_t value) { score = value; }

  void Setup() { score = 0; }
  void Reset() { score = 0; }
  /// Adds the full `inc`, then reports its low 32 bits.
  void IncScore(int64_t inc, Engine::Ref<Engine::SceneObject> obj, ScoreType type);

  static void DeclareMethods(Engine::MethodList& m);
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  int64_t score = 0;
};

}  // namespace Game
