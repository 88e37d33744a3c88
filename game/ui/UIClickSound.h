#pragma once
#include "engine/core/Component.h"
#include "toolkit/audio/SFX.h"

namespace Game {

/// Every push button and toggle of the UI clicks: plays `click` whenever a control takes a click.
class UIClickSound final : public Engine::Component {
  AIRTURN_OBJECT(UIClickSound, Engine::Component)

 public:
  Toolkit::SFX click;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
