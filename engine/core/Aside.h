#pragma once
// Work that may leave the game thread. The browser build has no threads (std::async would throw
// there, and exceptions end the page): it does the work at once and hands back a ready future.

#include <future>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Work>
std::future<std::invoke_result_t<Work>> Aside(Work&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  using Result = std::invoke_result_t<Work>;
  std::promise<Result> now;
  if constexpr (std::is_void_v<Result>) {
    work();
    now.set_value();
  } else {
    now.set_value(work());
  }
  return now.get_future();
#else
  return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace Engine
