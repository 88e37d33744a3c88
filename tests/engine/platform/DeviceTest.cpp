#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

TEST(SystemLanguage, FromLocaleNames) {
  // The encoding and region may be absent, as in "de". For Chinese the region decides the script:
  // CN is simplified and TW traditional. "C" and "POSIX" name no language.
  const struct {
    const char* locale;
    SystemLanguage expected;
  } cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"fr_FR", SystemLanguage::French},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"nb_NO", SystemLanguage::Norwegian},
      {"de", SystemLanguage::German},
      {"vi_VN", SystemLanguage::Vietnamese},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(SystemLanguage, NamesAreTheValueNames) {
  EXPECT_EQ(LanguageName(SystemLanguage::Afrikaans), "Afrikaans");
  EXPECT_EQ(LanguageName(SystemLanguage::English), "English");
  // Pins the numbers as well as the names, so inserting a value in the middle of the enum fails
  // here. A number outside the enum, such as 99, is named "Unknown".
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
  EXPECT_EQ(LanguageName(SystemLanguage::Unknown), "Unknown");
  EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST(Device, LanguageOverrideAndEnvironment) {
  Device::SetSystemLanguage(SystemLanguage::Japanese);
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Japanese);
  // Setting Unknown lifts the override, so the next query reads the environment. LC_ALL outranks
  // the other locale variables, so the machine's own settings do not matter.
  Device::SetSystemLanguage(SystemLanguage::Unknown);
  setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Italian);
  unsetenv("LC_ALL");
}

// Kept outside the tests because Record is a plain function and has nowhere else to store what it
// receives.
std::vector<std::string> opened;
bool Record(const std::string& address) {
  opened.push_back(address);
  return true;
}

TEST(Device, OpensOnlyWebMailAndStoreAddresses) {
  Device::SetOpener(&Record);
  opened.clear();
  LogCapture log;
  EXPECT_TRUE(Device::OpenAddress("https://example.org/rate?id=1"));
  EXPECT_TRUE(Device::OpenAddress("market://details?id=game"));
  // Seven addresses, each refused for its form: a wrong scheme, a space or line break, a leading
  // dash that a command would read as an option, nothing after the scheme, or no text at all. Each
  // must log one error, which makes the 7 below.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "-help",
                          "https://x\n--new-window", "https://", ""}) {
    EXPECT_FALSE(Device::OpenAddress(bad)) << bad;
  }
  // Exactly the two good addresses, in order: a refused one must not reach the opener, whatever
  // OpenAddress returns.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate?id=1",
                                              "market://details?id=game"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 7u);
  // Goes back to the default opener, which the next test needs in order to start its own xdg-open.
  Device::SetOpener(nullptr);
}

// The desktop's opener may take as long as a browser takes to start: the game's thread goes on
// at once, and the opener is reaped when it ends. This one waits until the test lets it go.
TEST(Device, TheOpenerIsNeverWaitedForAndIsReapedWhenItEnds) {
  Airturn::Test::TempDir dir;
  const std::filesystem::path release = dir.path() / "release";
  const std::filesystem::path started = dir.path() / "started";
  // The script writes its process number to a side file and renames it, so "started" is complete
  // as soon as it exists. It then loops until "release" appears.
  dir.Write("bin/xdg-open", "#!/bin/sh\necho $$ > '" + started.string() + ".part' && mv '" +
                                started.string() + ".part' '" + started.string() +
                                "'\nwhile [ ! -e '" + release.string() +
                                "' ]; do sleep 0.02; done\n");
  std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
  // The script's directory goes first in PATH, so it is found before any xdg-open installed on the
  // machine.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", ((dir.path() / "bin").string() + ":" + oldPath).c_str(), 1);
  // Lets the opener go as soon as OpenAddress returns, or after 3 s if it waits for the opener,
  // so a wrong implementation fails the test instead of hanging it.
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;
  std::thread letGo([&] {
    std::unique_lock lock(mutex);
    // The predicate covers a notification sent before the wait begins: done is already true and
    // the wait ends at once.
    returned.wait_for(lock, std::chrono::seconds(3), [&] { return done; });
    std::ofstream(release) << "go";
  });

  // While this call runs, done is still false, so only the 3 s timeout can create "release". If
  // the file exists just after the call, the call waited.
  EXPECT_TRUE(Device::OpenAddress("https://example.org/"));
  EXPECT_FALSE(std::filesystem::exists(release)) << "OpenAddress waited for the opener to end";
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  returned.notify_one();
  ::setenv("PATH", oldPath.c_str(), 1);
  letGo.join();

  // Once it ends, nothing is left of it: no zombie.
  for (int i = 0; i < 500 && !std::filesystem::exists(started); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop above gives the script up to 5 s (500 times 10 ms) to start, as OpenAddress may
  // return before it has run.
  std::ifstream pidFile(started);
  int pid = 0;
  ASSERT_TRUE(pidFile >> pid);
  const std::filesystem::path proc = "/proc/" + std::to_string(pid);
  // An ended process keeps its /proc entry until its parent collects it, so the entry going away
  // shows that the opener was reaped.
  for (int i = 0; i < 500 && std::filesystem::exists(proc); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(std::filesystem::exists(proc)) << "the opener was not reaped";
}

}  // namespace
}  // namespace Engine
