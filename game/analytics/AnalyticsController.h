#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/AnalyticsService.h"

namespace Game {

class AppController;

/// Reports the player's progression to the run's analytics service: a pair of events ("game",
/// then the level) when a run starts, is won and is lost, the last two with the run's score. It
/// tags every event with the version name and starts the social SDK once, on its first frame.
class AnalyticsController final : public Engine::Behaviour {
  AIRTURN_OBJECT(AnalyticsController, Engine::Behaviour)

 public:
  Engine::Ref<AppController> app;  ///< authored

  /// "level_" and the 1-based number of the level index.
  static std::string LevelTrackingName(int64_t levelIdx);
  /// The low 32 bits of a score, as the service takes it.
  static int32_t TrackedScore(int64_t score);

  void Start() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void OnGameStarted();
  void OnGameWon();
  void OnGameOver();
  void SendPair(Engine::ProgressionStatus status, bool withScore);
};

}  // namespace Game
