#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/host/PngFile.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

using Airturn::Test::Slurp;

namespace fs = std::filesystem;

// Noise, so that the PNG cannot compress below the size limit below.
Image Noise(int side) {
  Image image{side, side, std::vector<uint8_t>(static_cast<std::size_t>(side) * side * 4)};
  uint32_t x = 12345;
  for (uint8_t& b : image.rgba) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return image;
}

// Writes with a file size limit, as a disk that fills up after `bytes` would.
Status WriteOnAFullDisk(const Image& image, const fs::path& path, rlim_t bytes) {
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &small);
  Status written = WritePngFile(image, path.string());
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previous);
  return written;
}

TEST(PngFile, IsWrittenWholeOrNotAtAll) {
  Airturn::Test::TempDir dir;
  const Image image = Noise(64);
  const fs::path path = dir.Write("shot.png", "the previous shot");

  const Status full = WriteOnAFullDisk(image, path, 1000);
  ASSERT_FALSE(full);
  EXPECT_NE(full.error.find("shot.png.tmp"), std::string::npos) << full.error;
  EXPECT_EQ(Slurp(path), "the previous shot");
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

  const Status written = WritePngFile(image, path.string());
  EXPECT_TRUE(written) << written.error;
  const std::string png = Slurp(path);
  EXPECT_GT(png.size(), 64u * 64u * 4u);  // noise does not compress
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  // A device at the path is not something to replace: the write fails and it stays.
  const Status device = WritePngFile(image, "/dev/full");
  ASSERT_FALSE(device);
  EXPECT_NE(device.error.find("/dev/full"), std::string::npos) << device.error;
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_FALSE(WritePngFile(image, (dir.path() / "missing" / "shot.png").string()));

  // Nothing to encode: refused before the file is touched.
  const Status empty = WritePngFile(Image{}, path.string());
  EXPECT_EQ(empty.error, "the picture is empty");
  EXPECT_EQ(Slurp(path), png);
}

}  // namespace
}  // namespace Engine
