#pragma once
#include <array>
#include <cstdint>

namespace Toolkit::Random {

/// A saved generator: both indices and the whole table, little-endian, as `RandomExtensions::Save`
/// writes them. Nothing stores these bytes; only `RandomExtensions::Restore` reads them.
struct RandomState {
  static constexpr std::size_t Size = (2 + 56) * sizeof(int32_t);

  std::array<uint8_t, Size> State{};
};

}  // namespace Toolkit::Random
