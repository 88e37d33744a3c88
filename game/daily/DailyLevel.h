#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

class CoreDef;

/// The level of a UTC day, the same for every player that day: its seed and its place in the
/// band come from the date, its difficulty from one fixed band of the definitions' levels.
struct DailyLevel {
  /// The definitions' second band (levels 4 to 10 as authored: sections of difficulty 1 and 2):
  /// harder than a first go, never the hardest.
  static constexpr std::size_t kBand = 1;

  int64_t day = 0;  ///< days since 1970-01-01, UTC
  int64_t levelIdx = 0;
  int32_t seed = 0;

  /// The level of `day` under `def`'s bands (the last band when it has fewer).
  static DailyLevel Of(int64_t day, const CoreDef& def);
  /// The UTC day a time falls in, from seconds since 1970.
  static int64_t DayOf(int64_t unixSeconds);
  /// The UTC day now.
  static int64_t Today();
  /// "2026-12-31".
  static std::string Date(int64_t day);
  /// The day of a "YYYY-MM-DD" date; none for anything else or a date that does not exist.
  static std::optional<int64_t> ParseDate(std::string_view date);
};

}  // namespace Game
