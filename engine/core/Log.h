#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

/// One logged line, as sinks receive it.
struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  ///< name of the context object, empty when none
  uint32_t contextId = 0;
};

/// Receives every logged line.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

/// The engine's log: three levels, an optional context object, any number of sinks. Standard
/// error is the sink when no other has been added.
class Log {
 public:
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  /// Writes the line unless its level is below `SetLevel`'s. Once warm, a line costs no heap
  /// allocation on the way to standard error or a file.
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);
  /// Lines below `minimum` are dropped (Info keeps every line, the default).
  static void SetLevel(LogLevel minimum);
  static LogLevel level();
  /// Whether a line of `level` would be written: callers skip formatting a dropped line.
  static bool IsEnabled(LogLevel level);

  /// Adds a sink; the returned pointer identifies it for `RemoveSink`.
  static LogSink* AddSink(std::unique_ptr<LogSink> sink);
  static void RemoveSink(LogSink* sink);

  /// "info", "warning" or "error".
  static const char* LevelName(LogLevel level);
  /// The line as text sinks write it: "[warning] message (context #id)".
  static std::string Format(const LogEntry& entry);
};

/// Writes lines to standard error.
class StderrLogSink final : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

/// Appends lines to a file, flushing each.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool ok() const { return file_ != nullptr; }
  void Write(const LogEntry& entry) override;

 private:
  std::FILE* file_;
};

/// Keeps lines in memory while it lives, so a test can assert what was logged. While a capture
/// exists, lines do not reach standard error.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const;
  /// How many lines had exactly this level and text.
  std::size_t Count(LogLevel level, std::string_view message) const;
  /// How many lines of this level there were.
  std::size_t Count(LogLevel level) const;
  /// How many lines of any level contained `fragment`.
  std::size_t CountContaining(std::string_view fragment) const;
  void Clear();

 private:
  class Sink;
  Sink* sink_;
};

}  // namespace Engine
