/*
 * Forwards the controller to the coin counter; with no counter set, `Setup` does nothing.
 */
#include "game/ui/UIHud.h"

#include "game/ui/UICoins.h"

namespace Game {

void UIHud::Setup(AppController* app) {
  if (UICoins* coins = uiCoins.Get()) coins->Setup(app);
}

void UIHud::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "uiCoins", uiCoins);
}

}  // namespace Game
