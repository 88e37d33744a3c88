#pragma once
#include <string_view>

namespace Engine {

// Floating-point text in the forms std::to_chars and std::from_chars use, written through {fmt}
// on every platform: Emscripten's libc++ has no floating-point charconv, and a number must read
// the same in the browser as on the desktop.

/// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter (fixed
/// on a tie): "0.1", "1e+20", "-inf", "nan". Returns the end; `[first, last)` must hold 32 chars.
char* WriteShortest(char* first, char* last, double value);

/// `value` with `decimals` digits after the point (0 to 20), rounded exactly: "3.14". Returns the
/// end; `[first, last)` must hold 350 chars for the largest doubles.
char* WriteFixed(char* first, char* last, double value, int decimals);

/// Reads the whole of `text` as a decimal number ("-1.5", "2e3", ".5"; no sign "+", no spaces,
/// no hexadecimal), correctly rounded. False when the text is not one, or is out of range.
bool ParseFloat(std::string_view text, float& out);
bool ParseFloat(std::string_view text, double& out);

}  // namespace Engine
