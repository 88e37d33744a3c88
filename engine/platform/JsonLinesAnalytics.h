#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/AnalyticsService.h"

namespace Engine {

/// The desktop analytics back-end: one JSON object per line appended to a file (time in
/// milliseconds since the epoch, status, progression, score when there is one, build tag). Each
/// line goes out in one write, and a write that fails half-way is cut off again, so a crash never
/// leaves a broken line before later ones; a torn last line found at opening is cut off too.
/// The social SDK's start is a logged no-op.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  /// Opens (or creates) `path` for appending; failures are logged and events then dropped.
  explicit JsonLinesAnalytics(const std::filesystem::path& path);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  /// The file's name in the data directory.
  static constexpr const char* kFileName = "analytics.jsonl";

  bool ok() const { return fd_ >= 0; }
  void SetBuildTag(std::string_view tag) override;
  void Progression(ProgressionStatus status, std::string_view name,
                   std::optional<int32_t> score) override;
  void StartSocialSdk() override;

 private:
  void CutTornTail();
  void Append(const std::string& line);

  int fd_ = -1;
  std::string path_;
  std::string buildTag_;
  bool writeFailed_ = false;  // logged once
};

}  // namespace Engine
