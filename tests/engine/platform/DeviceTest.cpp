#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace Engine {
namespace {

TEST(SystemLanguage, FromLocaleNames) {
  const struct {
    const char* locale;
    SystemLanguage expected;
  } cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},  {"fr_FR", SystemLanguage::French},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese}, {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional}, {"nb_NO", SystemLanguage::Norwegian},
      {"de", SystemLanguage::German},            {"vi_VN", SystemLanguage::Vietnamese},
      {"C", SystemLanguage::Unknown},            {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},             {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(SystemLanguage, NamesAreTheValueNames) {
  EXPECT_EQ(LanguageName(SystemLanguage::Afrikaans), "Afrikaans");
  EXPECT_EQ(LanguageName(SystemLanguage::English), "English");
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
  EXPECT_EQ(LanguageName(SystemLanguage::Unknown), "Unknown");
  EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST(Device, LanguageOverrideAndEnvironment) {
  Device::SetSystemLanguage(SystemLanguage::Japanese);
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Japanese);
  Device::SetSystemLanguage(SystemLanguage::Unknown);
  setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Italian);
  unsetenv("LC_ALL");
}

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
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "-help",
                          "https://x\n--new-window", "https://", ""}) {
    EXPECT_FALSE(Device::OpenAddress(bad)) << bad;
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate?id=1", "market://details?id=game"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 7u);
  Device::SetOpener(nullptr);
}

}  // namespace
}  // namespace Engine
