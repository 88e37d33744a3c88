// Unlock words are kept as salted slow hashes.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PasswordHash.h"

namespace Engine {
namespace {

TEST(PasswordHash, TheRightWordAloneMatchesItsSaltedHash) {
  const auto hash = PasswordHash::Hash("open sesame");
  ASSERT_TRUE(hash) << hash.error;
  // The prefix names the algorithm inside the stored text, so a hash carries what is needed to
  // check it later.
  EXPECT_TRUE(hash.value.starts_with("$argon2id$"));
  EXPECT_EQ(hash.value.find("open sesame"), std::string::npos);
  EXPECT_NE(hash.value, PasswordHash::Hash("open sesame").value);  // salted: never the same twice

  EXPECT_TRUE(PasswordHash::Verify("open sesame", hash.value));
  // An empty word, another case, a trailing space and a mere beginning: the word is neither
  // trimmed, case-folded nor compared by prefix.
  for (const char* wrong : {"", "Open sesame", "open sesame ", "open"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(PasswordHash::Verify(wrong, hash.value));
  }
}

TEST(PasswordHash, NoOrABrokenHashMatchesNothing) {
  // The empty word can be hashed like another, and it matches its own hash. That makes the
  // refusals below meaningful: they come from the broken hash, not from the empty word.
  const std::string hash = PasswordHash::Hash("").value;
  EXPECT_TRUE(PasswordHash::Verify("", hash));
  // The empty stored text matters most: compared plainly, it would equal the empty word. Likewise
  // a word stored in the clear must not match itself.
  for (const std::string& broken : {std::string(), std::string("open sesame"),
                                    hash.substr(0, hash.size() / 2), std::string(4096, '$')}) {
    EXPECT_FALSE(PasswordHash::Verify("", broken));
    EXPECT_FALSE(PasswordHash::Verify("open sesame", broken));
  }
}

TEST(PasswordHash, OnlyAWellFormedHashOfBoundedCostIsTaken) {
  // Only the form of these two matters, since no check below needs a word that matches them.
  const std::string salt = "ezWILfFh458ltGrglRAaFg",
                    digest = "NKvU4Npj/hdvdxWvkQsgKuJBHCwmUF81PFajU4/2Qzg";
  // Varies the costs alone, so that a refusal can be put down to them and not to the salt or the
  // digest.
  const auto with = [&](const std::string& costs) {
    return "$argon2id$v=19$" + costs + "$" + salt + "$" + digest;
  };
  EXPECT_TRUE(PasswordHash::CheckForm(PasswordHash::Hash("w").value));
  // Both upper bounds at once, 262144 KiB (256 MiB) and 10 passes: the limits are inclusive.
  EXPECT_TRUE(PasswordHash::CheckForm(with("m=262144,t=10,p=1")));
  // Each row pairs a hash with a part of the expected message, which tells a wrong layout from a
  // cost out of range. The twenty-digit pass count exceeds 64 bits, so it is reported as a wrong
  // layout and not as too many passes.
  const struct {
    std::string hash;
    const char* why;
  } refused[] = {
      {"", "expected \"$argon2id$"},
      {"open sesame", "expected \"$argon2id$"},
      {"$argon2i$v=19$m=65536,t=2,p=1$" + salt + "$" + digest, "expected \"$argon2id$"},
      {"$argon2id$v=16$m=65536,t=2,p=1$" + salt + "$" + digest, "expected \"$argon2id$"},
      {with("m=65536,t=2"), "expected \"$argon2id$"},
      {with("m=4194304,t=2,p=1"), "asks for m=4194304 KiB of memory: from 8 to 262144"},
      {with("m=4,t=2,p=1"), "asks for m=4 KiB"},
      {with("m=65536,t=1000000000,p=1"), "asks for t=1000000000 passes: from 1 to 10"},
      {with("m=65536,t=0,p=1"), "asks for t=0 passes"},
      {with("m=65536,t=2,p=4"), "asks for p=4 lanes: only 1"},
      {with("m=65536,t=99999999999999999999,p=1"), "expected \"$argon2id$"},
      {"$argon2id$v=19$m=65536,t=2,p=1$" + salt, "expected a salt and a digest"},
      {"$argon2id$v=19$m=65536,t=2,p=1$" + salt + "$" + digest + "=",
       "expected a salt and a digest"},
      {"$argon2id$v=19$m=65536,t=2,p=1$$" + digest, "expected a salt and a digest"},
      {with("m=65536,t=2,p=1") + std::string(100, 'A'), "longer than an Argon2id hash"},
  };
  for (const auto& c : refused) {
    const Status form = PasswordHash::CheckForm(c.hash);
    EXPECT_NE(form.error.find(c.why), std::string::npos) << c.hash << " gave: " << form.error;
    // Verify has to refuse the same texts by itself. Working one out first could be ruinous:
    // m=4194304 KiB is 4 GiB of memory.
    EXPECT_FALSE(PasswordHash::Verify("w", c.hash)) << c.hash;
  }
}

}  // namespace
}  // namespace Engine
