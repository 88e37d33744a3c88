#pragma once

namespace Engine {

/// Reports a broken assertion (file, line, the condition and what it means) on standard error
/// and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* what);

}  // namespace Engine

/// Checks a programming error: a call the code should never make (a null system, a handle used
/// before the run starts). It stays on in every build, tests included, and aborts with the file,
/// the line and `what`. Bad data (a broken asset, an unreadable record) is never asserted: it
/// gets a message and a way on.
#define AIRTURN_ASSERT(condition, what) \
  ((condition) ? static_cast<void>(0)   \
               : ::Engine::AssertFailed(__FILE__, __LINE__, #condition, what))
