#pragma once
#include <string>
#include <string_view>

namespace Engine {

/// Where an object's own checks of its authored values report what is wrong with them. The asset
/// loader prefixes the file and the member of the object, so a fault reads like any load fault.
class AuthoringCheck {
 public:
  virtual ~AuthoringCheck() = default;
  /// A fault at `member`, a JSON pointer below the object ("/states/1/clip"; empty: the object).
  virtual void Fail(std::string_view member, const std::string& message) = 0;
};

}  // namespace Engine
