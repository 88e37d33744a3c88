// The level of the day: one UTC date, one level for everyone, always from the same band.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/daily/DailyLevel.h"
#include "game/flow/CoreDef.h"

namespace {

using Game::DailyLevel;

// Bands as authored: 3 easy levels, then 7, then 10, then the rest.
void AuthoredBands(Game::CoreDef& def) {
  // Level indices run on across bands: 0 to 2, then 3 to 9, then 10 to 19, then 20. The second
  // band's 3 to 9 is the range checked below.
  for (int32_t count : {3, 7, 10, 1}) {
    Game::LevelDef band;
    band.levelCount = count;
    def.levels.push_back(band);
  }
}

TEST(DailyLevel, DatesAndDaysConvertBothWays) {
  struct Case {
    const char* date;
    int64_t day;
  } cases[] = {{"1970-01-01", 0},     {"1969-12-31", -1},    {"2000-02-29", 11016},
               {"2026-12-31", 20818}, {"2027-01-01", 20819}, {"9999-12-31", 2932896}};
  for (const Case& c : cases) {
    // ParseDate returns an optional, and an empty one never equals a day number, so a refused date
    // fails here without being dereferenced.
    EXPECT_EQ(DailyLevel::ParseDate(c.date), c.day) << c.date;
    EXPECT_EQ(DailyLevel::Date(c.day), c.date) << c.day;
  }
}

TEST(DailyLevel, RefusesWhatIsNotADate) {
  // The form is strict: four, two and two digits joined by hyphens, with nothing before or after.
  // The date must also exist, so February 29 is refused in 2026, which is not a leap year.
  for (const char* bad : {"", "2026-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "2026/01/01",
                          "2026-01-01 ", "20a6-01-01", "+026-01-01", "2026-01-32"})
    EXPECT_FALSE(DailyLevel::ParseDate(bad)) << bad;
}

TEST(DailyLevel, ADayStartsAtMidnightUtc) {
  const int64_t day = *DailyLevel::ParseDate("2026-12-31");
  EXPECT_EQ(DailyLevel::DayOf(day * 86400), day);
  EXPECT_EQ(DailyLevel::DayOf(day * 86400 - 1), day - 1);
  EXPECT_EQ(DailyLevel::DayOf(day * 86400 + 86399), day);
  // Days before 1970 need rounding down. Plain integer division would turn -1 / 86400 into 0, but
  // that second belongs to day -1, which spans -86400 to -1.
  EXPECT_EQ(DailyLevel::DayOf(-1), -1);
  EXPECT_EQ(DailyLevel::DayOf(-86400), -1);
  EXPECT_EQ(DailyLevel::DayOf(-86401), -2);
}

TEST(DailyLevel, EachDayHasItsOwnLevelFromTheSecondBand) {
  Game::CoreDef def;
  AuthoredBands(def);
  std::set<int32_t> seeds;
  std::set<int64_t> levels;
  const int64_t first = *DailyLevel::ParseDate("2026-01-01");
  for (int64_t day = first; day < first + 365; ++day) {
    const DailyLevel level = DailyLevel::Of(day, def);
    EXPECT_EQ(level.day, day);
    EXPECT_GE(level.levelIdx, 3);
    EXPECT_LE(level.levelIdx, 9);
    EXPECT_GE(level.seed, 0);
    // A second call with the same day and definitions must agree, so the choice cannot depend on a
    // running random state or on earlier calls.
    const DailyLevel again = DailyLevel::Of(day, def);
    EXPECT_EQ(again.seed, level.seed);
    EXPECT_EQ(again.levelIdx, level.levelIdx);
    seeds.insert(level.seed);
    levels.insert(level.levelIdx);
  }
  EXPECT_EQ(seeds.size(), 365u);  // a new day offers a new level
  EXPECT_EQ(levels.size(), 7u);   // and, over a year, every level of the band
}

TEST(DailyLevel, DefinitionsWithFewerBandsUseTheirLast) {
  Game::CoreDef def;
  Game::LevelDef only;
  only.levelCount = 4;
  def.levels.push_back(only);
  for (int64_t day = 0; day < 50; ++day) {
    const DailyLevel level = DailyLevel::Of(day, def);
    EXPECT_GE(level.levelIdx, 0);
    EXPECT_LE(level.levelIdx, 3);
  }
  // With no bands at all there is no range to choose from, and the index falls back to 0.
  const Game::CoreDef none;
  EXPECT_EQ(DailyLevel::Of(7, none).levelIdx, 0);
}

}  // namespace
