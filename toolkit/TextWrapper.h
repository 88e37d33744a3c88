#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Toolkit {

/// Sets one string on any number of text components at once, rich-text ones first, so that
/// nothing else talks to a text component directly. With `autoFind` it replaces both target
/// lists, once, by the texts on its object and the active objects below it, when it wakes (or on
/// an earlier write).
class TextWrapper final : public Engine::Behaviour {
  AIRTURN_OBJECT(TextWrapper, Engine::Behaviour)

 public:
  bool autoFind = true;
  std::vector<Engine::Ref<Engine::UI::Text>> uiTexts;
  std::vector<Engine::Ref<Engine::UI::RichText>> tmTexts;
  bool autoFindDone = false;

  /// The last string set through the wrapper (not read back from the targets).
  const std::string& text() const { return _text; }
  /// Stores the string, runs the search if it has not run, and writes it to every target.
  void SetText(std::string_view value);
  /// The search of the object and its active children; runs at most once.
  void AutoFind();

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  std::string _text;
};

}  // namespace Toolkit
