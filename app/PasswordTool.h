#pragma once

namespace Airturn {

/// `airturn --hash-password`: reads one word from standard input (never the command line, which
/// other users and shell histories see), prints its salted hash for the debug panel's authored
/// `password`, and returns the exit code. A word of more than 1,024 bytes is refused unread.
int HashPasswordFromInput();

}  // namespace Airturn
