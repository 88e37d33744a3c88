#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/platform/AnalyticsService.h"

namespace Engine {

/// The desktop analytics back-end: one JSON object per line appended to a file (time in
/// milliseconds since the epoch, status, progression, score when there is one, build tag). Each
/// line goes out in one write, and a write that fails half-way is cut off again, so a crash never
/// leaves a broken line before later ones; a torn last line found at opening is cut off too.
/// The file is opened only when it is a regular file (never through a link, never blocking on a
/// pipe). A line that would take it past `rotateBytes` first moves it to the same name with
/// `kOlderSuffix` appended (replacing the one there), so the two together stay under twice that
/// size and each holds only whole lines. The social SDK's start is a logged no-op.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  /// Opens (or creates) `path` for appending; failures are logged and events then dropped.
  explicit JsonLinesAnalytics(const std::filesystem::path& path,
                              std::size_t rotateBytes = kRotateBytes);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  /// The file's name in the data directory.
  static constexpr const char* kFileName = "analytics.jsonl";
  /// The size at which the file is moved aside: about 2,900 levels' worth of lines.
  static constexpr std::size_t kRotateBytes = 1 << 20;
  /// Appended to the name of the file moved aside ("analytics.jsonl.1").
  static constexpr const char* kOlderSuffix = ".1";

  bool ok() const { return fd_ >= 0; }
  void SetBuildTag(std::string_view tag) override;
  void Progression(ProgressionStatus status, std::string_view name,
                   std::optional<int32_t> score) override;
  void StartSocialSdk() override;

 private:
  void Open();
  void CutTornTail();
  void RotateBefore(std::size_t lineBytes);
  void Append(const std::string& line);

  int fd_ = -1;
  std::string path_;
  std::size_t rotateBytes_;
  std::string buildTag_;
  bool writeFailed_ = false;  // logged once
};

}  // namespace Engine
