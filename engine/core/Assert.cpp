/*
 * Prints a failed check to standard error, then ends the process with abort, which runs no
 * destructors.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void AssertFailed(const char* file, int line, const char* condition, const char* what) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Engine
