#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/StdCompat.h"

namespace Game {

/// Appends little-endian values to a byte buffer. With `bounded`, it never grows the buffer past
/// the capacity it was given: a write that would is refused and the writer stays failed, so a
/// recording allocates nothing once its buffer is reserved.
class ReplayWriter {
 public:
  explicit ReplayWriter(std::vector<uint8_t>& out, bool bounded = false)
      : out_(out), bounded_(bounded) {}

  void U8(uint8_t v) { Bytes(&v, 1); }
  void U16(uint16_t v) { Little(v, 2); }
  void U32(uint32_t v) { Little(v, 4); }
  void U64(uint64_t v) { Little(v, 8); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void F32(float v) { U32(Engine::BitCast<uint32_t>(v)); }
  void F64(double v) { U64(Engine::BitCast<uint64_t>(v)); }
  /// A length (u16) and the bytes; the caller keeps texts under 65536 bytes.
  void Text(std::string_view s) {
    U16(static_cast<uint16_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Bytes(const void* data, std::size_t size) {
    if (failed_ || (bounded_ && out_.size() + size > out_.capacity())) {
      failed_ = true;
      return;
    }
    const auto* b = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), b, b + size);
  }
  bool failed() const { return failed_; }

 private:
  void Little(uint64_t v, int bytes) {
    uint8_t b[8];
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    Bytes(b, static_cast<std::size_t>(bytes));
  }

  std::vector<uint8_t>& out_;
  bool bounded_;
  bool failed_ = false;
};

}  // namespace Game
