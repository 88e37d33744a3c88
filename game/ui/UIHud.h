#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class AppController;
class UICoins;

/// The heads-up display that stays over every screen: it carries the coin counter.
class UIHud final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIHud, Engine::Behaviour)

 public:
  Engine::Ref<UICoins> uiCoins;

  /// Hands the application controller to the coin counter (once, from the UI root).
  void Setup(AppController* app);

  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
