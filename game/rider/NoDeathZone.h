#pragma once
#include "engine/core/Component.h"

namespace Game {

/// Marks an object whose contact is harmless to the rider (only the object itself, not its
/// children).
class NoDeathZone final : public Engine::Component {
  AIRTURN_OBJECT(NoDeathZone, Engine::Component)
};

}  // namespace Game
