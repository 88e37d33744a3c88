#pragma once
#include <cstddef>
#include <functional>

namespace Airturn::Test {

/// Heap allocations made on this thread while `work` runs. Only programs linked with the counting
/// allocator (airturn_counting_allocator, which replaces the global operator new) may call it.
std::size_t CountAllocations(const std::function<void()>& work);

}  // namespace Airturn::Test
