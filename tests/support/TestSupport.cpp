/*
 * Gives tests a scratch directory tied to an object's lifetime, reads whole files and locates the
 * source tree.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace Airturn::Test {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the name is already taken, so a clash draws another
  // number; other failures throw.
  do {
    path_ = base / ("airturn-test-" + std::to_string(rd()));
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
  const auto full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << text;
  return full;
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("AIRTURN_SOURCE_DIR")) return dir;
  // The build knows its source tree, so a test or benchmark started from anywhere finds it.
  return AIRTURN_SOURCE_TREE;
}

}  // namespace Airturn::Test
