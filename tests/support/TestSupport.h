#pragma once
#include <filesystem>
#include <string>

namespace Airturn::Test {

/// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Writes `text` to `relative` (creating folders) and returns the full path.
  std::filesystem::path Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

/// The whole content of the file at `path`; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& path);

/// The source tree the build was made from (AIRTURN_SOURCE_DIR overrides it).
std::filesystem::path SourceDir();

}  // namespace Airturn::Test
