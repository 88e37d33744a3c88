/*
 * Edits one line of UTF-8 text from keyboard input while selected, and mirrors it into a text
 * component and a placeholder. Each update of a focused field applies typed text first, then
 * deletions, then caret moves, and finally refreshes what is shown. The caret is a byte offset
 * that must stay on a character boundary, so each step goes by whole code points. Losing the
 * selection, pressing Return or ceasing to be interactable all end the edit the same way.
 */
#include "engine/ui/TextInputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventSystem.h"

namespace Engine::UI {
namespace {

// UTF-8 continuation bytes have the top bits 10, so 0x82 matches while the lead byte 0xE2 does
// not.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += Continuation(c) ? 0 : 1;
  return n;
}

// Steps back over continuation bytes to the start of the character: from offset 5, just after a
// three-byte character, it gives 2.
std::size_t Previous(const std::string& s, std::size_t at) {
  if (at == 0) return 0;
  do --at;
  while (at > 0 && Continuation(s[at]));
  return at;
}

std::size_t Next(const std::string& s, std::size_t at) {
  if (at >= s.size()) return s.size();
  do ++at;
  while (at < s.size() && Continuation(s[at]));
  return at;
}

constexpr std::string_view kDot = "\xE2\x80\xA2";  // U+2022, one per character in password mode

}  // namespace

void TextInputField::SetTextWithoutNotify(const std::string& value) {
  text = value;
  caret_ = text.size();
  Show();
}

void TextInputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = text.size();
  Show();
}

void TextInputField::OnDeselect() {
  if (focused_) EndEdit();
}

void TextInputField::EndEdit() {
  // Cleared before the selection is dropped, so a deselect call caused by that finds the edit
  // already over and does not end it twice.
  focused_ = false;
  Show();
  if (UIEventSystem* events = UIEventSystem::Current();
      events && events->selected() == &sceneObject())
    events->SetSelected(nullptr);
  onEndEdit.Invoke(text);
}

// Adds whole characters until the limit is reached and notifies once for the batch, not once per
// character.
void TextInputField::Insert(std::string_view typed) {
  bool changed = false;
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t end = i + 1;
    while (end < typed.size() && Continuation(typed[end])) ++end;
    const std::string_view ch = typed.substr(i, end - i);
    i = end;
    if (ch == "\n" || ch == "\r") continue;
    // The limit counts code points, not bytes, and is checked for each character, so a long paste
    // is cut rather than refused.
    if (characterLimit > 0 && CodePoints(text) >= static_cast<std::size_t>(characterLimit)) break;
    text.insert(caret_, ch);
    caret_ += ch.size();
    changed = true;
  }
  if (changed) onValueChanged.Invoke(text);
}

void TextInputField::Start() { Show(); }

void TextInputField::Update() {
  // The base update must run even without focus, since it keeps the tint current.
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    EndEdit();
    return;
  }
  const std::size_t before = text.size();
  if (!Input::state().textTyped().empty()) Insert(Input::state().textTyped());
  if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
    // The start is found before erasing, because the old caret may lie past the end afterwards.
    const std::size_t from = Previous(text, caret_);
    text.erase(from, caret_ - from);
    caret_ = from;
  }
  if (Input::GetKeyDown(KeyCode::Delete) && caret_ < text.size())
    text.erase(caret_, Next(text, caret_) - caret_);
  if (text.size() < before) onValueChanged.Invoke(text);
  if (Input::GetKeyDown(KeyCode::Left)) caret_ = Previous(text, caret_);
  if (Input::GetKeyDown(KeyCode::Right)) caret_ = Next(text, caret_);
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = text.size();
  if (Input::GetKeyDown(KeyCode::Return)) {
    EndEdit();
    return;
  }
  Show();
}

void TextInputField::Show() {
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && !focused_);
  TextGraphic* t = textComponent.Get();
  if (!t) return;
  std::size_t caret = caret_;
  if (contentType == InputContentType::Password) {
    shown_.clear();
    for (std::size_t i = 0; i < CodePoints(text); ++i) shown_ += kDot;
    // The caret is translated to the dots, three bytes each: after one two-byte character, offset
    // 2 in the text becomes 3 in the shown string.
    caret = CodePoints(std::string_view(text).substr(0, caret_)) * kDot.size();
  } else {
    shown_ = text;
  }
  if (t->text != shown_) t->text = shown_;
  // The caret blinks twice a second while the field is being edited.
  const bool blinkOn = std::fmod(Time::unscaledTime(), 1.0) < 0.5;
  // The caret shows during the first half of each second, on unscaled time, so slowing or pausing
  // the game's clock does not affect it.
  t->caretOffset = focused_ && blinkOn ? static_cast<int32_t>(caret) : -1;
}

void TextInputField::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "textComponent", textComponent);
  Field(v, "placeholder", placeholder);
  Field(v, "text", text);
  Field(v, "characterLimit", characterLimit);
  Field(v, "contentType", contentType);
  Field(v, "onValueChanged", onValueChanged);
  Field(v, "onEndEdit", onEndEdit);
}

}  // namespace Engine::UI
