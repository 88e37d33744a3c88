#pragma once
#include <memory>

#include "engine/core/Loop.h"
#include "engine/platform/AndroidBridge.h"

namespace Engine {

/// The run's bridge to Android framework services: the desktop's modelled device unless another
/// bridge is given. A loop system, so that each run starts from a fresh device.
class AndroidPlatform final : public LoopSystem {
 public:
  explicit AndroidPlatform(std::unique_ptr<AndroidBridge> bridge = nullptr);

  AndroidBridge& bridge() { return *bridge_; }
  /// The current loop's bridge, or null when the run has none.
  static AndroidBridge* Current();

 private:
  std::unique_ptr<AndroidBridge> bridge_;
};

}  // namespace Engine
