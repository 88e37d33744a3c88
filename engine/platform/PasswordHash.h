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
  /// Whether `word` is the word `hash` was made from. A hash that `CheckForm` refuses matches
  /// nothing, so a verification never costs more than its bounds allow.
  [[nodiscard]] static bool Verify(std::string_view word, std::string_view hash);
  /// Whether `hash` is an Argon2id hash this build verifies:
  /// "$argon2id$v=19$m=KIB,t=PASSES,p=1$SALT$DIGEST" with m from 8 to `kMostKib`, t from 1 to
  /// `kMostPasses`, and salt and digest in unpadded base64 of 8 to 64 bytes. Otherwise why not.
  static Status CheckForm(std::string_view hash);

  static constexpr long kMostKib = 256 * 1024;  ///< 256 MiB of memory for one verification
  static constexpr long kMostPasses = 10;       ///< about a second here at 64 MiB
};

}  // namespace Engine
