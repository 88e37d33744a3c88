#pragma once
#include "engine/core/Component.h"

namespace Toolkit {

/// Marks a UI element that swallows touches meant for the game (see `UIUtils::IsInputBlocked`).
class UIInputBlocker final : public Engine::Component {
  AIRTURN_OBJECT(UIInputBlocker, Engine::Component)
};

}  // namespace Toolkit
