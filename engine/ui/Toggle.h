#pragma once
#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

/// A switch: a click while interactable flips `isOn` and invokes `onValueChanged` with the new
/// value. The checkmark `graphic` is enabled exactly while the toggle is on.
class Toggle final : public Selectable, public IPointerClickHandler {
  AIRTURN_OBJECT(Toggle, Selectable)

 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  EventList<bool> onValueChanged;

  /// Sets the value; a change invokes `onValueChanged`.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(const PointerEventData& data) override;
  void Start() override;
  void Reflect(FieldVisitor& v) override;
  static void DeclareMethods(MethodList& m);

 private:
  void ShowCheckmark();
};

}  // namespace Engine::UI
