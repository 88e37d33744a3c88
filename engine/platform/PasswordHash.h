#pragma once
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

/// Salted, deliberately slow hashes of secret words (libsodium's Argon2id), so that authored data
/// holds only the hash of a word that unlocks something, never the word.
class PasswordHash {
 public:
  /// The storable hash of `word`: an "$argon2id$..." text, or why it could not be made.
  static Result<std::string> Hash(std::string_view word);
  /// Whether `word` is the word `hash` was made from. An empty or malformed hash matches nothing.
  [[nodiscard]] static bool Verify(std::string_view word, std::string_view hash);
};

}  // namespace Engine
