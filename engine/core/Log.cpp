/*
 * Filters log lines by level and hands each one that passes to the registered sinks, or to
 * standard error when there are none. The sinks are shared by the whole process, while the minimum
 * level belongs to the current run context. A capture is itself a sink in that shared list,
 * counted separately, and keeps copies of the lines until it is destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/RunContext.h"

namespace Engine {
namespace {

struct Sinks {
  std::vector<std::unique_ptr<LogSink>> list;
  // How many entries of list belong to a LogCapture; its constructor and destructor keep the two
  // in step.
  int captures = 0;
  StderrLogSink fallback;
  LogEntry scratch{LogLevel::Info, {}, {}, 0};  // reused: assigning keeps its capacity
  bool writing = false;
};

void WriteLine(std::FILE* file, const LogEntry& e) {
  // Id 0 stands for a line without a context object. Log::Format builds the same layout as a
  // string, so a change here belongs there too.
  if (e.contextId != 0) {
    std::fprintf(file, "[%s] %s (%s #%u)\n", Log::LevelName(e.level), e.message.c_str(),
                 e.context.c_str(), e.contextId);
  } else {
    std::fprintf(file, "[%s] %s\n", Log::LevelName(e.level), e.message.c_str());
  }
}

// Built on first use, so a line logged during static initialization finds it ready.
Sinks& State() {
  static Sinks s;
  return s;
}

// A run that quiets the log (a bot, a summary) leaves the next one at the default.
struct Threshold {
  LogLevel minimum = LogLevel::Info;
};

// Returns a reference so that SetLevel can assign through it.
LogLevel& Minimum() { return RunContext::Current().Get<Threshold>().minimum; }

}  // namespace

class LogCapture::Sink final : public LogSink {
 public:
  // The entry must be copied: Log::Write overwrites the one it passes with the next line.
  void Write(const LogEntry& entry) override { entries.push_back(entry); }
  std::vector<LogEntry> entries;
};

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::string Log::Format(const LogEntry& e) {
  std::string line = std::string("[") + LevelName(e.level) + "] " + e.message;
  if (e.contextId != 0) line += " (" + e.context + " #" + std::to_string(e.contextId) + ")";
  return line;
}

void Log::SetLevel(LogLevel minimum) { Minimum() = minimum; }
LogLevel Log::level() { return Minimum(); }
// Relies on the enumerators being declared in rising severity: with a minimum of Warning, Info is
// dropped and Error passes.
bool Log::IsEnabled(LogLevel level) { return level >= Minimum(); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  if (level < Minimum()) return;
  Sinks& s = State();
  // A sink that logs while writing gets an entry of its own.
  LogEntry local{level, {}, {}, 0};
  LogEntry& e = s.writing ? local : s.scratch;
  // Only the outermost call clears the flag; a nested one doing so would let a further nested line
  // overwrite the scratch entry while sinks still read it.
  const bool outer = !s.writing;
  s.writing = true;
  e.level = level;
  e.message.assign(message);
  if (context) {
    e.context.assign(context->name());
  } else {
    e.context.clear();
  }
  e.contextId = context ? context->Id() : 0u;
  // Stay on standard error while only captures listen, unless a test is capturing.
  const bool anyOther = s.list.size() > static_cast<std::size_t>(s.captures);
  // This holds only when the list is empty: one added sink of any kind, a capture included,
  // silences standard error.
  if (!anyOther && s.captures == 0) s.fallback.Write(e);
  for (auto& sink : s.list) sink->Write(e);
  if (outer) s.writing = false;
}

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }

// The list owns the sink on the heap, so the returned pointer stays valid as the list grows, until
// RemoveSink destroys the sink.
LogSink* Log::AddSink(std::unique_ptr<LogSink> sink) {
  State().list.push_back(std::move(sink));
  return State().list.back().get();
}

void Log::RemoveSink(LogSink* sink) {
  std::erase_if(State().list, [sink](const auto& p) { return p.get() == sink; });
}

void StderrLogSink::Write(const LogEntry& entry) { WriteLine(stderr, entry); }

// If the file cannot be opened, file_ is null: ok() reports it and Write drops its lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogEntry& entry) {
  if (!file_) return;
  WriteLine(file_, entry);
  std::fflush(file_);
}

LogCapture::LogCapture() {
  auto sink = std::make_unique<Sink>();
  sink_ = sink.get();
  Log::AddSink(std::move(sink));
  ++State().captures;
}

// Removing the sink frees its lines, so a reference obtained from entries() must not outlive the
// capture.
LogCapture::~LogCapture() {
  --State().captures;
  Log::RemoveSink(sink_);
}

const std::vector<LogEntry>& LogCapture::entries() const { return sink_->entries; }

std::size_t LogCapture::Count(LogLevel level, std::string_view message) const {
  return std::count_if(sink_->entries.begin(), sink_->entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return std::count_if(sink_->entries.begin(), sink_->entries.end(),
                       [&](const LogEntry& e) { return e.level == level; });
}

// An empty fragment is found in every message and so counts all lines.
std::size_t LogCapture::CountContaining(std::string_view fragment) const {
  return std::count_if(sink_->entries.begin(), sink_->entries.end(), [&](const LogEntry& e) {
    return e.message.find(fragment) != std::string::npos;
  });
}

void LogCapture::Clear() { sink_->entries.clear(); }

}  // namespace Engine
