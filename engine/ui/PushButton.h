#pragma once
#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

/// A button: a click while it is interactable invokes `onClick`.
class PushButton final : public Selectable, public IPointerClickHandler {
  AIRTURN_OBJECT(PushButton, Selectable)

 public:
  EventList<> onClick;

  void OnPointerClick(const PointerEventData& data) override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine::UI
