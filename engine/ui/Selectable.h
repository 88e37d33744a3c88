#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

/// What every control shares: whether it takes touches (its own flag, and every canvas group
/// above), and the tint it gives its target graphic while normal, pressed or disabled.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  AIRTURN_OBJECT(Selectable, Behaviour)

 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  ///< none: the graphic on the control's own object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Active, enabled, `interactable` and allowed by every canvas group above.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

 protected:
  /// Sets the target graphic's tint for the current state.
  void ApplyTint();

 private:
  bool pressed_ = false;
};

}  // namespace Engine::UI
