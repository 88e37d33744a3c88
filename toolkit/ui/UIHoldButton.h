#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/ui/EventHandlers.h"

namespace Toolkit::UI {

/// Raises `onHold` once a press has lasted longer than `holdDuration` (scaled game time, so a
/// paused game never completes a hold); a release before that cancels it.
class UIHoldButton final : public Engine::Behaviour,
                           public Engine::UI::IPointerDownHandler,
                           public Engine::UI::IPointerUpHandler {
  AIRTURN_OBJECT(UIHoldButton, Engine::Behaviour)

 public:
  float holdDuration = 0;
  Engine::EventList<> onHold;
  /// When the current press began; -1 when there is none.
  double holdTime = -1;

  void OnPointerDown(const Engine::UI::PointerEventData& data) override;
  void OnPointerUp(const Engine::UI::PointerEventData& data) override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Toolkit::UI
