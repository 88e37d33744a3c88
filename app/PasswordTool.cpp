#include "app/PasswordTool.h"

#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/platform/PasswordHash.h"

namespace Airturn {
namespace {

// Keeps a typed word off the terminal while it lives.
class NoEcho {
 public:
  NoEcho() {
    // Piped input has no terminal to silence, so active_ stays false and the destructor restores
    // nothing.
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
  }
  ~NoEcho() {
    if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;
  bool active() const { return active_; }

 private:
  termios saved_{};
  bool active_ = false;
};

// A word is typed, not streamed: reading stops one byte past this, whatever stdin holds.
constexpr std::size_t kMaxWordBytes = 1024;

// The first line of standard input, up to one byte past the limit.
std::string ReadLine() {
  std::string line;
  for (int c; line.size() <= kMaxWordBytes && (c = std::getchar()) != EOF && c != '\n';)
    line.push_back(static_cast<char>(c));
  return line;
}

}  // namespace

int HashPasswordFromInput() {
  std::string word;
  {
    const NoEcho quiet;
    if (quiet.active()) std::fprintf(stderr, "Word to hash: ");
    word = ReadLine();
    if (quiet.active()) std::fprintf(stderr, "\n");
  }
  if (word.size() > kMaxWordBytes) {
    std::fprintf(stderr, "airturn: the word is longer than %zu bytes\n", kMaxWordBytes);
    return 2;
  }
  if (!word.empty() && word.back() == '\r') word.pop_back();
  if (word.empty()) {
    std::fprintf(stderr, "airturn: no word on standard input (an empty word is not hashed)\n");
    return 2;
  }
  const auto hash = Engine::PasswordHash::Hash(word);
  if (!hash) {
    std::fprintf(stderr, "airturn: %s\n", hash.error.c_str());
    return 1;
  }
  std::printf("%s\n", hash.value.c_str());
  return 0;
}

}  // namespace Airturn
