#pragma once
#include <string>
#include <string_view>

namespace Engine::AssetPath {

/// True for a path below the asset root written without its extension ("templates/Coin"):
/// segments of letters, digits, '_', '-' and '.' joined by '/', none empty or starting with '.'.
/// Paths come from asset files, so this is what keeps them inside the root.
bool IsValid(std::string_view path);

/// Text from an asset file or a caller as a JSON string literal, for messages.
std::string Quote(std::string_view text);

}  // namespace Engine::AssetPath
