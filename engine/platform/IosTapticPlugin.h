#pragma once
#include <cstdint>

namespace Engine {

/// The native entry points of the iOS taptic plug-in: notification (success, warning, error),
/// impact (light, medium, heavy), selection, and whether the device has a taptic engine.
class IosTapticPlugin {
 public:
  virtual ~IosTapticPlugin() = default;
  virtual void Notification(int32_t type) = 0;
  virtual void Impact(int32_t style) = 0;
  virtual void Selection() = 0;
  virtual bool IsSupport() = 0;
};

/// The plug-in where there is none (this build runs the Android paths): every call does nothing
/// and no taptic engine is reported.
class AbsentTapticPlugin final : public IosTapticPlugin {
 public:
  void Notification(int32_t) override {}
  void Impact(int32_t) override {}
  void Selection() override {}
  bool IsSupport() override { return false; }
};

}  // namespace Engine
