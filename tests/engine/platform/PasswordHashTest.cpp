// Unlock words are kept as salted slow hashes.
#include <gtest/gtest.h>

#include "engine/platform/PasswordHash.h"

namespace Engine {
namespace {

// Covers one word's round trip: hash it, then verify the word and near misses against that one
// stored hash. Verify() needs nothing else, because the salt is kept inside the hash text.
TEST(PasswordHash, TheRightWordAloneMatchesItsSaltedHash) {
  const auto hash = PasswordHash::Hash("open sesame");
  ASSERT_TRUE(hash) << hash.error;
  EXPECT_TRUE(hash.value.starts_with("$argon2id$"));
  EXPECT_EQ(hash.value.find("open sesame"), std::string::npos);
  EXPECT_NE(hash.value, PasswordHash::Hash("open sesame").value);  // salted: never the same twice

  EXPECT_TRUE(PasswordHash::Verify("open sesame", hash.value));
  // Near misses include a capital letter, a trailing space and a prefix, so a compare that folds
  // case, trims or stops early would fail here.
  for (const char* wrong : {"", "Open sesame", "open sesame ", "open"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(PasswordHash::Verify(wrong, hash.value));
  }
}

TEST(PasswordHash, NoOrABrokenHashMatchesNothing) {
  // The intact hash must match first, so the refusals below come from the damage and not from the
  // word.
  const std::string hash = PasswordHash::Hash("").value;
  EXPECT_TRUE(PasswordHash::Verify("", hash));
  // One entry is the very word tried below, as plain text: equality with the stored side must not
  // count as a match. Another is a real hash cut to half its length.
  for (const std::string& broken : {std::string(), std::string("open sesame"),
                                    hash.substr(0, hash.size() / 2), std::string(4096, '$')}) {
    EXPECT_FALSE(PasswordHash::Verify("", broken));
    EXPECT_FALSE(PasswordHash::Verify("open sesame", broken));
  }
}

}  // namespace
}  // namespace Engine
