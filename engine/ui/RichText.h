#pragma once
#include "engine/ui/TextGraphic.h"

namespace Engine::UI {

/// Text with a small tag set: <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA, or a name such as red),
/// <size=N> (canvas units) or <size=N%>, each closed by its </tag>. Unknown tags show as text.
class RichText final : public TextGraphic {
  AIRTURN_OBJECT(RichText, TextGraphic)

 protected:
  bool rich() const override { return true; }
};

}  // namespace Engine::UI
