/*
 * Hands the UI classes to the type registry in a single call, one template instantiation for each
 * class. The function keeps no state of its own, so a further UI class becomes known to the
 * registry through its own line here.
 */
#include "engine/ui/UITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputField.h"
#include "engine/ui/Toggle.h"

namespace Engine::UI {

void RegisterUITypes() {
  TypeRegistry::Register<Canvas>();
  TypeRegistry::Register<RectTransform>();
  TypeRegistry::Register<CanvasGroup>();
  TypeRegistry::Register<Image>();
  TypeRegistry::Register<Sprite>();
  TypeRegistry::Register<Text>();
  TypeRegistry::Register<RichText>();
  TypeRegistry::Register<PushButton>();
  TypeRegistry::Register<Toggle>();
  TypeRegistry::Register<TextInputField>();
}

}  // namespace Engine::UI
