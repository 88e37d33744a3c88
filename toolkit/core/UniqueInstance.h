#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunContext.h"
#include "engine/reflect/TypeName.h"

namespace Toolkit {

/// Base of a component that exists once per scene and is reached from anywhere through
/// `T::Instance()` (T is the concrete derived type). The first instance to wake registers itself;
/// a later one, while the registered one lives, logs a warning and stays unreachable but working.
/// Each run has its own registered instance.
template <class T>
class UniqueInstance : public Engine::Behaviour {
 public:
  /// The registered instance, or null when none registered yet or it has been destroyed.
  static T* Instance() { return Registered().instance.Get(); }

  /// Registration, then the derived type's own set-up; derived types use `AwakeInstance`.
  void Awake() final {
    Register();
    AwakeInstance();
  }

 protected:
  UniqueInstance() = default;
  /// The derived type's set-up on creation; runs on duplicates too.
  virtual void AwakeInstance() {}

 private:
  void Register() {
    Engine::Ref<T>& instance = Registered().instance;
    if (instance) {
      Engine::Log::Warning(std::string("There is more than one instance of type ") +
                               std::string(Engine::TypeName<T>()),
                           &sceneObject());
      return;
    }
    instance = static_cast<T*>(this);
  }

  // Never cleared within a run: a destroyed instance simply reads as none until the next one
  // registers.
  struct Registration {
    Engine::Ref<T> instance;
  };
  static Registration& Registered() { return Engine::RunContext::Current().Get<Registration>(); }
};

}  // namespace Toolkit
