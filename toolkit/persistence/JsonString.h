#pragma once
#include <string>
#include <string_view>

namespace Toolkit::Persistence {

/// Appends `s` to `out` as a quoted JSON string, as the record file holds it: `"` and `\` escaped,
/// control characters as \b \f \n \r \t or else a lowercase \u00xx, everything else as its own
/// UTF-8 bytes. Each ill-formed UTF-8 sequence (maximal subpart) is written as U+FFFD, so the
/// text always parses; returns false when that happened.
bool AppendJsonString(std::string& out, std::string_view s);

}  // namespace Toolkit::Persistence
