#pragma once
#include "engine/ui/TextGraphic.h"

namespace Engine::UI {

/// Plain text: the string is shown as written, angle brackets included.
class Text final : public TextGraphic {
  AIRTURN_OBJECT(Text, TextGraphic)

 protected:
  bool rich() const override { return false; }
};

}  // namespace Engine::UI
