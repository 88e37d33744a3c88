#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Loop.h"
#include "engine/reflect/Enum.h"

namespace Engine {

/// Where a player is in a progression: a run or level started, completed or failed.
enum class ProgressionStatus : int32_t { Start, Complete, Fail };
AIRTURN_ENUM(ProgressionStatus, Start, Complete, Fail)

/// The analytics service and the social SDK as the game calls them. A loop system, so that the
/// run owns it: the game finds it with `Loop::Current()->FindSystem<AnalyticsService>()`.
class AnalyticsService : public LoopSystem {
 public:
  /// The tag every later event carries (the version name).
  virtual void SetBuildTag(std::string_view tag) = 0;
  /// One progression event; `score` only with Complete and Fail.
  virtual void Progression(ProgressionStatus status, std::string_view name,
                           std::optional<int32_t> score) = 0;
  /// Starts the social SDK, without callbacks.
  virtual void StartSocialSdk() = 0;
};

}  // namespace Engine
