#include "engine/platform/PasswordHash.h"

#include <sodium.h>

namespace Engine {
namespace {

// sodium_init is safe to call again; it only fails when no secure random source exists.
bool Ready() { return sodium_init() >= 0; }

}  // namespace

Result<std::string> PasswordHash::Hash(std::string_view word) {
  if (!Ready()) return Result<std::string>::Fail("libsodium could not start");
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, word.data(), word.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return Result<std::string>::Fail("out of memory while hashing");
  }
  return std::string(out);
}

bool PasswordHash::Verify(std::string_view word, std::string_view hash) {
  // The verifier reads a NUL-terminated text of at most STRBYTES - 1 characters.
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !Ready()) return false;
  char stored[crypto_pwhash_STRBYTES] = {};
  hash.copy(stored, hash.size());
  return crypto_pwhash_str_verify(stored, word.data(), word.size()) == 0;
}

}  // namespace Engine
