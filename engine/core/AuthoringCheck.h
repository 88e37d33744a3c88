#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

/// Where an object's own checks of its authored values report what is wrong with them. The asset
/// loader prefixes the file and the member of the object, so a fault reads like any load fault.
class AuthoringCheck {
 public:
  virtual ~AuthoringCheck() = default;
  /// A fault at `member`, a JSON pointer below the object ("/states/1/clip"; empty: the object).
  virtual void Fail(std::string_view member, const std::string& message) = 0;
  /// Work that may run on another thread while the load goes on (a sound's synthesis); its
  /// fault, at its member below the object, fails the load as a check's does, and the load
  /// returns only once it is done. `work` must own everything it touches. Outside a file load
  /// it runs at once.
  virtual void Later(std::function<Status()> work) {
    if (const Status done = work(); !done) Fail(done.member, done.error);
  }
};

}  // namespace Engine
