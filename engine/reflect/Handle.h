#pragma once
#include <cstdint>

namespace Engine {

/// The raw form of a handle: a slot of the object table and the generation it held when taken.
/// Generation 0 never names a live object, so a default handle is "none".
struct HandleBase {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool operator==(const HandleBase&) const = default;
};

}  // namespace Engine
