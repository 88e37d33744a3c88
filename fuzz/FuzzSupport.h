#pragma once
// What every fuzz target sets up once: the log silenced and a scratch folder of its own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Airturn::Fuzz {

/// Silences the log (thousands of inputs fail each second; their messages would only slow the
/// search) and makes a scratch folder named after `target` and the process, memory-backed where
/// the system has such a folder, removed at exit. Returns the folder.
const std::filesystem::path& Setup(std::string_view target);
/// The folder `Setup` made.
const std::filesystem::path& Folder();
/// Writes `bytes` to `file` (folders made as needed), whole, or aborts.
void Put(const std::filesystem::path& file, std::string_view bytes);
/// The fuzzer's input as text.
inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Airturn::Fuzz
