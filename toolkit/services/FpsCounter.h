#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/TextWrapper.h"

namespace Toolkit {

/// Shows the frame rate, measured over `refreshRate` seconds of real time, as a whole number in
/// `targetText`. A hidden counter (its object inactive) does not count; shown again, it goes on
/// from where it stopped.
class FpsCounter final : public Engine::Behaviour {
  AIRTURN_OBJECT(FpsCounter, Engine::Behaviour)

 public:
  float refreshRate = 1.0f;  ///< seconds of real time per measurement
  Engine::Ref<TextWrapper> targetText;
  bool startVisible = false;
  int32_t frameCount = 0;  ///< frames counted in the current interval
  float accum = 0;         ///< real seconds of the current interval
  std::string lastFpsValueStr;

  /// Shows the counter when hidden, hides it when shown.
  void ToggleVisibility();

  void Start() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Toolkit
