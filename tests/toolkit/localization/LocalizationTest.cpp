/*
 * Checks how a text key becomes the words of the current language, from the bare lookup up to a
 * label on screen. Most tests build a ManagerScene, fill its list with locales made in code,
 * choose one with SetLanguage or TestLocale, and then compare lookups, log lines or the count of
 * raised changes. Placeholder filling is tested without a locale, straight through
 * CompositeFormat. The last two tests read locales through Engine::Assets instead, so they
 * register the localization types and set the asset root before the first load.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"
#include "toolkit/localization/CompositeFormat.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizationTypes.h"
#include "toolkit/localization/LocalizationUtils.h"
#include "toolkit/localization/LocalizedText.h"

namespace {

using namespace Toolkit::Localization;
using Engine::SystemLanguage;

// Every logged line while it lives.
struct LogCapture {
  // The log owns the sink, so the sink only points at the vector in the enclosing capture, where
  // the test can read the entries.
  struct Sink : Engine::LogSink {
    std::vector<Engine::LogEntry>* out;
    explicit Sink(std::vector<Engine::LogEntry>* o) : out(o) {}
    void Write(const Engine::LogEntry& e) override { out->push_back(e); }
  };
  // Declared before the sink, so the vector is already constructed when the sink starts to write
  // into it.
  std::vector<Engine::LogEntry> lines;
  Engine::LogSink* sink = Engine::Log::AddSink(std::make_unique<Sink>(&lines));
  // Runs before the members are destroyed, so the sink is gone before the vector it writes to.
  ~LogCapture() { Engine::Log::RemoveSink(sink); }
};

std::unique_ptr<LocaleDef> Locale(SystemLanguage lang, std::string code,
                                  std::vector<std::pair<std::string, std::string>> keys = {}) {
  auto l = std::make_unique<LocaleDef>();
  l->language = lang;
  l->languageCode = std::move(code);
  for (auto& [k, v] : keys) l->keys.Set(k, v);
  return l;
}

// Members are built in the order of declaration: the loop has to come before the manager, whose
// initializer already creates a scene object.
struct ManagerScene {
  Engine::Loop loop;
  // Owns the locales that the list merely points to, so a test can clear the list and its
  // references to locales stay valid.
  std::vector<std::unique_ptr<LocaleDef>> owned;
  std::unique_ptr<LocalesList> list = std::make_unique<LocalesList>();
  LocalizationManager& manager =
      Engine::SceneObject::Create("Localization").AddComponent<LocalizationManager>();
  // Counts raises of OnLangChanged, which tells a choice that was announced from one that was not.
  int changes = 0;

  ManagerScene() {
    manager.localesList = list.get();
    manager.OnLangChanged.AddListener([this] { ++changes; });
  }
  // The list entry is made first, because the pointer is empty once it has been moved into owned.
  // The returned reference is to the heap object and survives later growth of the vector.
  LocaleDef& Add(std::unique_ptr<LocaleDef> l) {
    list->locales.emplace_back(l.get());
    owned.push_back(std::move(l));
    return *owned.back();
  }
};

// There are two markers: "#####" when there is no locale at all, and the key between single hashes
// when the locale lacks it.
TEST(LocalizationUtils, MarksMissingLocalesAndKeys) {
  const auto en = Locale(SystemLanguage::English, "EN", {{"PLAY", "Play"}});
  EXPECT_EQ(LocalizationUtils::Localize(nullptr, ""), "")
      << "an empty key wins even without a locale";
  EXPECT_EQ(LocalizationUtils::Localize(nullptr, "PLAY"), "#####");
  EXPECT_EQ(LocalizationUtils::Localize(en.get(), "PLAY"), "Play");
  EXPECT_EQ(LocalizationUtils::Localize(en.get(), "abc"), "#abc#");
}

// French matches the second and third locale and takes the second; German matches none and takes
// the first, English, with one Info line.
TEST(LocalizationManager, ChoosesTheFirstLocaleOfTheLanguageOrFallsBackToTheFirst) {
  ManagerScene s;
  LocaleDef& en = s.Add(Locale(SystemLanguage::English, "EN"));
  LocaleDef& fr = s.Add(Locale(SystemLanguage::French, "FR"));
  LocaleDef& fr2 = s.Add(Locale(SystemLanguage::French, "FR2"));
  (void)fr2;
  s.manager.SetLanguage(SystemLanguage::French);
  EXPECT_EQ(s.manager.CurrentLocale(), &fr) << "the earlier of two locales of one language";
  {
    // Confined to this block so that only the choice of German is counted.
    LogCapture log;
    s.manager.SetLanguage(SystemLanguage::German);
    EXPECT_EQ(s.manager.CurrentLocale(), &en);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(log.lines[0].message,
              "No specific locale found for languageGerman. Using default : English");
  }
  // The device language is global state, so it is put back below. The check in between is an
  // EXPECT, which lets the test go on to the restoring line even when it fails.
  const SystemLanguage device = Engine::Device::systemLanguage();
  Engine::Device::SetSystemLanguage(SystemLanguage::French);
  s.manager.SetLanguage(SystemLanguage::Unknown);
  EXPECT_EQ(s.manager.CurrentLocale(), &fr) << "Unknown means the device's language";
  Engine::Device::SetSystemLanguage(device);
  // One raise for each of the three SetLanguage calls, the fallback to English included.
  EXPECT_EQ(s.changes, 3);
}

TEST(LocalizationManager, WithoutLocalesLogsAnErrorAndLookupsGiveTheMarker) {
  ManagerScene s;
  s.manager.TestLocale(&s.Add(Locale(SystemLanguage::English, "EN")));
  s.list->locales.clear();  // a locale was current: choosing again must leave none
  // Forgets whatever TestLocale raised, so the count below belongs to SetLanguage alone.
  s.changes = 0;
  LogCapture log;
  s.manager.SetLanguage(SystemLanguage::English);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Error);
  EXPECT_EQ(log.lines[0].message, "No locale defined");
  EXPECT_EQ(s.changes, 0) << "no change raised";
  EXPECT_EQ(s.manager.CurrentLocale(), nullptr);
  EXPECT_EQ(s.manager.Localize("PLAY"), "#####");
}

TEST(LocalizationManager, LocalizeFormatFillsPlaceholdersOrWarnsAndReturnsTheText) {
  ManagerScene s;
  s.Add(Locale(SystemLanguage::English, "EN", {{"LEVEL", "Level {0}"}, {"TWO", "{0} of {1}"}}));
  s.manager.SetLanguage(SystemLanguage::English);
  const FormatArg one[] = {int64_t{7}};
  EXPECT_EQ(s.manager.LocalizeFormat("LEVEL", one), "Level 7");
  LogCapture log;
  // The text asks for {0} and {1} but only one argument is given, so the filling fails and the
  // text comes back with its placeholders unfilled.
  EXPECT_EQ(s.manager.LocalizeFormat("TWO", one), "{0} of {1}");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Warning);
  EXPECT_EQ(log.lines[0].message, "Locale key TWO does not match the required format");
  EXPECT_EQ(s.manager.LocalizeFormat("NOPE", one), "#NOPE#") << "the marker has no braces";
}

TEST(CompositeFormat, PlaceholdersNumberFormatsAndBraces) {
  struct Case {
    const char* format;
    bool ok;
    const char* out;
  };
  // Valid indexes are 0 to 3, which makes "{4}" in the table the first one out of range.
  const FormatArg args[] = {int64_t{1234567}, 3.5, "abc", int64_t{-7}};
  // Doubled braces stand for one brace: "{{{0}}}" is read as "{{", "{0}", "}}" and gives
  // "{1234567}". D3 pads the digits and not the sign, so -7 becomes "-007". An unknown format
  // letter, or a number format on the text argument, is a failure.
  const Case cases[] = {
      {"{0}", true, "1234567"},
      {"{0:N0}", true, "1,234,567"},
      {"{1:F2}", true, "3.50"},
      {"{0:N2}", true, "1,234,567.00"},
      {"{3:D3}", true, "-007"},
      {"{2}!", true, "abc!"},
      {"{{{0}}}", true, "{1234567}"},
      {"{1}{1}", true, "3.53.5"},
      {"{3:N0}", true, "-7"},
      {"{4}", false, ""},
      {"{", false, ""},
      {"}", false, ""},
      {"{x}", false, ""},
      {"{0:Q}", false, ""},
      {"{2:N0}", false, ""},
  };
  // Shared by all cases without clearing, so each success has to replace what the previous case
  // left. After a failure its content is not checked.
  std::string out;
  for (const Case& c : cases) {
    EXPECT_EQ(CompositeFormat(c.format, args, out), c.ok) << c.format;
    if (c.ok) {
      EXPECT_EQ(out, c.out) << c.format;
    }
  }
}

TEST(CompositeFormat, NumbersTakeTheLanguagesMarks) {
  // Group mark first, then decimal mark. The group mark is U+00A0, the no-break space.
  const NumberStyle french{"\u00a0", ","};
  const FormatArg args[] = {int64_t{1234567}, 3.5};
  const std::pair<const char*, const char*> cases[] = {
      {"{0:N0}", "1\u00a0234\u00a0567"}, {"{1:F2}", "3,50"}, {"{0:N2}", "1\u00a0234\u00a0567,00"},
      {"{0:D9}", "001234567"},           {"{0}", "1234567"},
  };
  std::string out;
  for (const auto& [format, shown] : cases) {
    ASSERT_TRUE(CompositeFormat(format, args, out, french)) << format;
    EXPECT_EQ(out, shown) << format;
  }
}

TEST(LocalizedText, ShowsItsKeyInTheCurrentLanguageAndFollowsChanges) {
  ManagerScene s;
  s.loop.AddSystem(std::make_unique<Engine::UI::UISystem>());
  LocaleDef& en = s.Add(Locale(SystemLanguage::English, "EN", {{"PLAY", "Play"}}));
  LocaleDef& es = s.Add(Locale(SystemLanguage::Spanish, "ES", {{"PLAY", "Jugar"}}));
  Engine::SceneObject& o = Engine::SceneObject::Create("Label");
  auto& text = o.AddComponent<Engine::UI::Text>();
  o.AddComponent<Toolkit::TextWrapper>();
  auto& label = o.AddComponent<LocalizedText>();
  label.key = "PLAY";
  Engine::SceneObject& e = Engine::SceneObject::Create("Empty");
  auto& emptyText = e.AddComponent<Engine::UI::Text>();
  // Filled beforehand, so the empty text seen later proves that the label cleared it and did not
  // merely leave it alone.
  emptyText.text = "before";
  e.AddComponent<Toolkit::TextWrapper>();
  e.AddComponent<LocalizedText>();
  // The key was set as a plain field, and this frame is what first brings it to the text. The
  // later changes are checked without another frame, so they must reach the text within the call
  // itself.
  s.loop.RunFrame();
  EXPECT_EQ(text.text, "#####") << "no language chosen yet";
  EXPECT_EQ(emptyText.text, "") << "an empty key shows nothing";
  s.manager.SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(text.text, "Jugar");
  s.manager.TestLocale(&en);
  EXPECT_EQ(text.text, "Play");
  label.ChangeKey("MISSING");
  EXPECT_EQ(text.text, "#MISSING#");
  s.manager.TestLocale(&es);
  EXPECT_EQ(emptyText.text, "") << "never a marker";
}

TEST(Locales, TheShippedLocalesLoadWithTheSameKeysAndRenderWithoutBoxes) {
  RegisterLocalizationTypes();
  ASSERT_TRUE(Engine::Assets::SetRoot(Airturn::Test::SourceDir() / "assets"));
  Engine::Loop loop;
  auto& ui =
      static_cast<Engine::UI::UISystem&>(loop.AddSystem(std::make_unique<Engine::UI::UISystem>()));
  auto list = Engine::Assets::Load<LocalesList>("locales/Locales");
  ASSERT_TRUE(list) << list.error;
  ASSERT_EQ(list->locales.size(), 3u);
  // The order matters beyond this table: SetLanguage falls back to the first locale of the list,
  // which here is English.
  const SystemLanguage expected[] = {SystemLanguage::English, SystemLanguage::French,
                                     SystemLanguage::Spanish};
  const LocaleDef& english = *list->locales[0];
  Engine::SceneObject& o = Engine::SceneObject::Create("Probe");
  o.AddComponent<Engine::UI::Canvas>();
  auto& text = Engine::SceneObject::Create("Text", &o).AddComponent<Engine::UI::Text>();
  for (std::size_t i = 0; i < 3; ++i) {
    const LocaleDef& l = *list->locales[i];
    EXPECT_EQ(l.language, expected[i]);
    // Equal counts, together with every English key being found below, mean that the two key sets
    // are the same.
    EXPECT_EQ(l.keys.Count(), english.keys.Count()) << l.languageCode;
    for (const auto& [key, value] : english.keys) {
      const std::string* v = l.keys.Find(key);
      ASSERT_NE(v, nullptr) << l.languageCode << " lacks " << key;
      EXPECT_FALSE(v->empty()) << key;
      text.text = *v;
      for (const auto& g : text.layout().glyphs())
        EXPECT_FALSE(g.box) << l.languageCode << " " << key;
    }
    // The separators may be characters that no translated text contains, so they are laid out too;
    // with a comma and a dot this reads "1,250.5".
    text.text = "1" + l.groupSeparator + "250" + l.decimalSeparator + "5";
    for (const auto& g : text.layout().glyphs()) EXPECT_FALSE(g.box) << l.languageCode;
  }
  (void)ui;
}

TEST(Locales, KeysAndValuesThatMakeNoTableAreALoadError) {
  RegisterLocalizationTypes();
  Airturn::Test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "assets");
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path() / "assets"));
  // Each fragment goes inside the object of the locale's "keys" field, hence the path /keys/keys
  // in the error. An absent array counts as 0 entries, and a repeated key is reported by its index
  // from zero: the second "A" is key 2.
  const struct {
    const char* keys;
    const char* error;
  } cases[] = {
      {R"("keys": ["A", "B"], "values": ["a"])",
       "there are 2 keys and 1 values after deserialization. Make sure that both key and value "
       "types are serializable."},
      {R"("values": ["a"])",
       "there are 0 keys and 1 values after deserialization. Make sure that both key and value "
       "types are serializable."},
      {R"("keys": ["A", "B", "A"], "values": ["a", "b", "c"])",
       "an item with the same key has already been added (key 2 after deserialization)"},
  };
  for (const auto& c : cases) {
    dir.Write("assets/L.json", std::string(R"({"type": "LocaleDef", "keys": {)") + c.keys + "}}");
    EXPECT_EQ(Engine::Assets::Load<LocaleDef>("L").error,
              "assets/L.json: /keys/keys: " + std::string(c.error))
        << c.keys;
    // Every round reuses the name "L", so the assets are unloaded to make the next Load read the
    // rewritten file.
    Engine::Assets::UnloadAll();
  }
  // The same name with a matching pair of arrays loads, so the earlier failures leave nothing
  // behind that blocks it.
  dir.Write("assets/L.json", R"({"type": "LocaleDef", "keys": {"keys": ["A"], "values": ["a"]}})");
  const auto sound = Engine::Assets::Load<LocaleDef>("L");
  ASSERT_TRUE(sound) << sound.error;
  EXPECT_EQ(*sound->keys.Find("A"), "a");
}

}  // namespace
