/*
 * Makes password hashes with libsodium and verifies words against them. Verification goes through
 * the form check first, which parses the costs out of the hash text and bounds them, because
 * libsodium spends whatever memory and passes the text itself asks for. No state is kept between
 * calls.
 */
#include "engine/platform/PasswordHash.h"

#include <sodium.h>

#include <cctype>
#include <charconv>
#include <string>

namespace Engine {
namespace {

// sodium_init is safe to call again; it only fails when no secure random source exists.
bool Ready() { return sodium_init() >= 0; }

// Takes `prefix` and then a decimal number off the front of `text`.
bool TakeNumber(std::string_view& text, std::string_view prefix, long& out) {
  if (!text.starts_with(prefix)) return false;
  // From here `text` is shortened even if the number then fails to parse, so callers pass a copy
  // they can abandon.
  text.remove_prefix(prefix.size());
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// Unpadded standard base64 of `min` to `max` bytes.
bool IsBase64(std::string_view text, std::size_t min, std::size_t max) {
  // Four characters carry three bytes, so a remainder of one character cannot occur. A 16-byte
  // digest takes 22 characters: 22 * 3 / 4 = 16.
  if (text.size() % 4 == 1 || text.size() * 3 / 4 < min || text.size() * 3 / 4 > max) return false;
  for (const char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
  return true;
}

}  // namespace

Result<std::string> PasswordHash::Hash(std::string_view word) {
  if (!Ready()) return Result<std::string>::Fail("libsodium could not start");
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, word.data(), word.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return Result<std::string>::Fail("out of memory while hashing");
  }
  // The buffer is NUL-terminated, so the string ends at the hash and leaves out the padding.
  return std::string(out);
}

Status PasswordHash::CheckForm(std::string_view hash) {
  // The verifier reads a NUL-terminated text of at most STRBYTES - 1 characters.
  if (hash.size() >= crypto_pwhash_STRBYTES)
    return Status::Fail("is longer than an Argon2id hash can be");
  std::string_view rest = hash;
  long version = 0, kib = 0, passes = 0, lanes = 0;
  // Each call eats its part from the front of `rest`, so the order of the fields is fixed. A minus
  // sign parses here and is turned down by the range checks below.
  if (!TakeNumber(rest, "$argon2id$v=", version) || version != 19 ||
      !TakeNumber(rest, "$m=", kib) || !TakeNumber(rest, ",t=", passes) ||
      !TakeNumber(rest, ",p=", lanes) || !rest.starts_with('$'))
    return Status::Fail(
        "expected \"$argon2id$v=19$m=KIB,t=PASSES,p=1$SALT$DIGEST\" (airturn "
        "--hash-password makes one)");
  if (kib < 8 || kib > kMostKib)
    return Status::Fail("asks for m=" + std::to_string(kib) + " KiB of memory: from 8 to " +
                        std::to_string(kMostKib) + " are verified");
  if (passes < 1 || passes > kMostPasses)
    return Status::Fail("asks for t=" + std::to_string(passes) + " passes: from 1 to " +
                        std::to_string(kMostPasses) + " are verified");
  if (lanes != 1)
    return Status::Fail("asks for p=" + std::to_string(lanes) + " lanes: only 1 is verified");
  rest.remove_prefix(1);
  const auto dollar = rest.find('$');
  // The first `$` ends the salt; another one inside the digest fails the base64 check.
  if (dollar == std::string_view::npos || !IsBase64(rest.substr(0, dollar), 8, 64) ||
      !IsBase64(rest.substr(dollar + 1), 16, 64))
    return Status::Fail("expected a salt and a digest in base64 after the costs");
  return Status::Ok();
}

bool PasswordHash::Verify(std::string_view word, std::string_view hash) {
  if (!CheckForm(hash) || !Ready()) return false;
  char stored[crypto_pwhash_STRBYTES] = {};
  // The form check has limited the size to STRBYTES - 1, so the zeroed buffer keeps a terminating
  // NUL.
  hash.copy(stored, hash.size());
  return crypto_pwhash_str_verify(stored, word.data(), word.size()) == 0;
}

}  // namespace Engine
