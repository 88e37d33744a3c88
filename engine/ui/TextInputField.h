#pragma once
#include <string>

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace Engine::UI {

enum class InputContentType { Standard, Password };
AIRTURN_ENUM(InputContentType, Standard, Password)

/// A one-line text field. A press selects it and it takes the keyboard: typed text goes in at
/// the caret (newlines are dropped; at most `characterLimit` characters, 0 for no limit),
/// Backspace and Delete remove a character, Left, Right, Home and End move the caret. Return,
/// or selecting anything else, ends the edit and invokes `onEndEdit` with the text. In
/// `Password` mode the text component shows one dot per character. The placeholder graphic
/// shows while the field is empty and not being edited.
class TextInputField final : public Selectable, public ISelectHandler, public IDeselectHandler {
  AIRTURN_OBJECT(TextInputField, Selectable)

 public:
  Ref<TextGraphic> textComponent;
  Ref<Graphic> placeholder;
  std::string text;
  int32_t characterLimit = 0;
  InputContentType contentType = InputContentType::Standard;
  EventList<std::string> onValueChanged;
  EventList<std::string> onEndEdit;

  bool isFocused() const { return focused_; }
  /// Replaces the text without notifying (the caret goes to its end).
  void SetTextWithoutNotify(const std::string& value);

  void OnSelect() override;
  void OnDeselect() override;
  void Start() override;
  void Update() override;
  void Reflect(FieldVisitor& v) override;

 private:
  void Insert(std::string_view typed);
  void EndEdit();
  void Show();

  bool focused_ = false;
  std::size_t caret_ = 0;  // byte offset into text
  std::string shown_;
};

}  // namespace Engine::UI
