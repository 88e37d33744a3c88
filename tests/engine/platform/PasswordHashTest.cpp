// Unlock words are kept as salted slow hashes.
#include <gtest/gtest.h>

#include "engine/platform/PasswordHash.h"

namespace Engine {
namespace {

TEST(PasswordHash, TheRightWordAloneMatchesItsSaltedHash) {
  const auto hash = PasswordHash::Hash("open sesame");
  ASSERT_TRUE(hash.has_value());
  EXPECT_TRUE(hash->starts_with("$argon2id$"));
  EXPECT_EQ(hash->find("open sesame"), std::string::npos);
  EXPECT_NE(*hash, *PasswordHash::Hash("open sesame"));  // salted: never the same text twice

  EXPECT_TRUE(PasswordHash::Verify("open sesame", *hash));
  for (const char* wrong : {"", "Open sesame", "open sesame ", "open"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(PasswordHash::Verify(wrong, *hash));
  }
}

TEST(PasswordHash, NoOrABrokenHashMatchesNothing) {
  const std::string hash = *PasswordHash::Hash("");
  EXPECT_TRUE(PasswordHash::Verify("", hash));
  for (const std::string& broken : {std::string(), std::string("open sesame"),
                                    hash.substr(0, hash.size() / 2), std::string(4096, '$')}) {
    EXPECT_FALSE(PasswordHash::Verify("", broken));
    EXPECT_FALSE(PasswordHash::Verify("open sesame", broken));
  }
}

}  // namespace
}  // namespace Engine
