#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::AssetPath {

/// True for a path below the asset root written without its extension ("templates/Coin"):
/// segments of letters, digits, '_', '-' and '.' joined by '/', none empty or starting with '.'.
/// Paths come from asset files, so this is what keeps them inside the root.
bool IsValid(std::string_view path);

/// How much of a text from outside a message quotes.
inline constexpr std::size_t kMaxQuotedBytes = 80;

/// Text from an asset file or a caller as a JSON string literal, for messages; cut by `Cut`.
std::string Quote(std::string_view text);
/// `text` as it is when it holds at most `maxBytes`; else its first bytes (cut where a UTF-8
/// character starts) and how long it was, so that hostile input cannot flood a message.
std::string Cut(std::string_view text, std::size_t maxBytes = kMaxQuotedBytes);

}  // namespace Engine::AssetPath
