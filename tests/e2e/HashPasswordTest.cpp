// The debug panel's password is set from a hash the player prints for a word read on stdin.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/PasswordHash.h"

namespace {

// exitCode keeps -1 when the shell cannot be started or the command does not exit by itself, so no
// expected code can match by accident.
struct Printed {
  int exitCode = -1;
  std::string out;
};

Printed HashOf(const std::string& input) {
  // The input becomes printf's format inside single quotes: the shell leaves a backslash and n
  // alone, and printf turns them into a newline. An input must therefore hold no single quote or
  // percent sign.
  const std::string command =
      "printf '" + input + "' | " + std::string(AIRTURN_PLAYER) + " --hash-password 2>/dev/null";
  Printed p;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return p;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) p.out += buffer.data();
  const int status = pclose(pipe);
  p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return p;
}

TEST(HashPassword, PrintsAHashOfTheWordOnStandardInput) {
  const Printed p = HashOf("open sesame\\n");
  ASSERT_EQ(p.exitCode, 0);
  ASSERT_FALSE(p.out.empty());
  const std::string hash = p.out.substr(0, p.out.find('\n'));
  EXPECT_TRUE(Engine::PasswordHash::Verify("open sesame", hash));
  // The newline ends the word and is not hashed with it.
  EXPECT_FALSE(Engine::PasswordHash::Verify("open sesame\n", hash));
  EXPECT_EQ(p.out.find("open sesame"), std::string::npos);
}

TEST(HashPassword, RefusesAnEmptyWord) {
  // Two ways to give nothing: input that ends at once, and a line with no characters before its
  // newline.
  for (const char* input : {"", "\\n"}) {
    SCOPED_TRACE(input);
    const Printed p = HashOf(input);
    EXPECT_EQ(p.exitCode, 2);
    EXPECT_TRUE(p.out.empty());
  }
}

TEST(HashPassword, StopsReadingPastTheLongestWord) {
  // /dev/zero never ends, so this returns only if the player stops reading by itself.
  const std::string command =
      "cat /dev/zero | " + std::string(AIRTURN_PLAYER) + " --hash-password >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(HashOf(std::string(1024, 'a')).exitCode, 0);
  EXPECT_EQ(HashOf(std::string(1025, 'a')).exitCode, 2);
}

}  // namespace
