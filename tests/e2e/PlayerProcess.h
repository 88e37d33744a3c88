#pragma once
// The player executable run as a person runs it, its output captured.
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace Airturn::Test {

struct PlayerRun {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// Runs the player with `args`, after `before` (shell words: "NAME=value ..." to add to its
// environment, or commands ending in "&&").
inline PlayerRun Player(const std::string& args, const std::string& before = "") {
  const std::string command = before + " " + AIRTURN_PLAYER + " " + args + " 2>&1";
  PlayerRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The 16 hexadecimal digits of the last summary line's "hash"; empty when there is none.
inline std::string SummaryHash(const std::string& output) {
  const std::string key = "\"hash\":\"";
  const auto at = output.rfind(key);
  return at == std::string::npos ? "" : output.substr(at + key.size(), 16);
}

}  // namespace Airturn::Test
