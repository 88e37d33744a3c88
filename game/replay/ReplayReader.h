#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/StdCompat.h"

namespace Game {

/// Reads little-endian values from bytes. Reading past the end fails the reader, which from then
/// on reads zeros: a caller checks `ok` once after a group of reads.
class ReplayReader {
 public:
  explicit ReplayReader(std::string_view bytes) : bytes_(bytes) {}

  uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
  uint64_t U64() { return Little(8); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  float F32() { return Engine::BitCast<float>(U32()); }
  double F64() { return Engine::BitCast<double>(U64()); }
  std::string Text() {
    const uint16_t n = U16();
    return std::string(Take(n));
  }
  /// The next `n` bytes, or nothing (and failed) when fewer are left.
  std::string_view Take(std::size_t n) {
    if (!ok_ || bytes_.size() - at_ < n) {
      ok_ = false;
      return {};
    }
    const std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }

  bool ok() const { return ok_; }
  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  uint64_t Little(int n) {
    const std::string_view b = Take(static_cast<std::size_t>(n));
    uint64_t v = 0;
    for (std::size_t i = 0; i < b.size(); ++i) v |= uint64_t{static_cast<uint8_t>(b[i])} << (8 * i);
    return v;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace Game
