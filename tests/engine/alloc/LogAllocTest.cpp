// Writing a log line to a file costs no heap allocation once warm.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/CountingAllocator.h"

namespace Engine {
namespace {

TEST(LogAlloc, AWarmLineToAFileAllocatesNothing) {
  LogSink* sink = Log::AddSink(std::make_unique<FileLogSink>("/dev/null"));
  const std::string longLine(120, 'x');  // past any small-string buffer
  Log::Info(longLine);                   // warms the entry
  EXPECT_EQ(Airturn::Test::CountAllocations([&] {
              for (int i = 0; i < 100; ++i) Log::Info(longLine);
            }),
            0u);
  Log::Warning(std::string(200, 'w'));  // a longer line grows the entry once
  EXPECT_EQ(Airturn::Test::CountAllocations([&] { Log::Warning(longLine); }), 0u);
  Log::RemoveSink(sink);
}

}  // namespace
}  // namespace Engine
