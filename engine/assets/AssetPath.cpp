/*
 * Checks asset paths and prepares outside text for messages; Quote shortens its text with Cut
 * before escaping it.
 */
#include "engine/assets/AssetPath.h"

#include <nlohmann/json.hpp>

namespace Engine::AssetPath {
namespace {

bool IsPathChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

bool IsValid(std::string_view path) {
  if (path.empty() || path.size() > 255) return false;
  bool segmentStart = true;
  for (const char c : path) {
    if (c == '/') {
      if (segmentStart) return false;
      segmentStart = true;
      continue;
    }
    // The dot rule also stops "." and "..": "a/../b" fails at the first dot after the slash, while
    // "a/b..c" passes.
    if (!IsPathChar(c) || (segmentStart && c == '.')) return false;
    segmentStart = false;
  }
  // Still being at a segment start here means the path ended in '/'.
  return !segmentStart;
}

std::string Quote(std::string_view text) {
  // Replace rather than throw on bytes that are not UTF-8: callers may pass anything.
  return nlohmann::json(Cut(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Cut(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte left out. If a two-byte character sits at 79 and 80, end steps
  // from 80 to 79 and the character is dropped whole.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace Engine::AssetPath
