#include "engine/platform/PasswordHash.h"

#include <sodium.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

bool Ready() {
  // sodium_init is safe to call again; it only fails when no secure random source exists.
  if (sodium_init() >= 0) return true;
  Log::Error("PasswordHash: libsodium could not start");
  return false;
}

}  // namespace

std::optional<std::string> PasswordHash::Hash(std::string_view word) {
  if (!Ready()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, word.data(), word.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    Log::Error("PasswordHash: out of memory while hashing");
    return std::nullopt;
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
