/*
 * Derives a level from a day number and converts between days, Unix seconds and date text. Of
 * hashes the day once and splits the bits between the seed and the level's place in its band, so
 * the result depends on the day and the definitions alone. Changing the hash or the split changes
 * the level of every day, past ones included.
 */
#include "game/daily/DailyLevel.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "game/flow/CoreDef.h"

namespace Game {
namespace {

// SplitMix64: neighbouring days must give unrelated seeds.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The whole text must be consumed: "07" gives 7, while "7a" and an empty text give none.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

DailyLevel DailyLevel::Of(int64_t day, const CoreDef& def) {
  DailyLevel level;
  level.day = day;
  const uint64_t bits = Mix(static_cast<uint64_t>(day));
  // The mask keeps the low 31 bits, so the seed is never negative; the level choice below uses the
  // high 32 bits instead.
  level.seed = static_cast<int32_t>(bits & 0x7fffffffu);
  int64_t first = 0, count = 1;
  // Clamped to the last band: with a single band this is 0, with two or more it is 1.
  const std::size_t band = def.levels.empty() ? 0 : std::min(kBand, def.levels.size() - 1);
  // Level indexes run on across bands. With counts 3 and 7, first is 3 and the picks are indexes 3
  // to 9; a negative count adds nothing.
  for (std::size_t i = 0; i < band; ++i) first += std::max<int64_t>(def.levels[i].levelCount, 0);
  // At least 1, since the modulo below divides by it.
  if (!def.levels.empty()) count = std::max<int64_t>(def.levels[band].levelCount, 1);
  level.levelIdx = first + static_cast<int64_t>((bits >> 32) % static_cast<uint64_t>(count));
  return level;
}

// Traced: -1 gives -(86400 / 86400) = -1, -86400 still gives -1, and -86401 gives -2.
int64_t DailyLevel::DayOf(int64_t unixSeconds) {
  // Floor division: a second before 1970 is in day -1.
  return unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
}

int64_t DailyLevel::Today() { return DayOf(static_cast<int64_t>(std::time(nullptr))); }

std::string DailyLevel::Date(int64_t day) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<int64_t> DailyLevel::ParseDate(std::string_view text) {
  // The length is checked first, which keeps the two index reads in bounds.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = Digits(text.substr(0, 4)), m = Digits(text.substr(5, 2)),
             d = Digits(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*y},
                                         std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  // Refuses dates missing from the calendar, such as 2026-02-30.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace Game
