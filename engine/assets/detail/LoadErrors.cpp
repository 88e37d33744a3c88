/*
 * Formats load faults as single lines and gathers them into one text, keeping the first lines and
 * counting the rest.
 */
#include "engine/assets/detail/LoadErrors.h"

#include "engine/assets/AssetPath.h"

namespace Engine {

std::string LoadErrors::Line(std::string_view file, std::string_view pointer,
                             std::string_view message) {
  std::string line(file);
  line += ": ";
  if (!pointer.empty()) {
    line += pointer;
    line += ": ";
  }
  // The parser's own messages may carry a whole token of the input.
  line += AssetPath::Cut(message, kMaxMessageBytes);
  return line;
}

void LoadErrors::Add(std::string line) {
  // Counted even when the line is dropped, since Text works out the remainder from it: 12 faults
  // give 10 lines and "(2 more)".
  ++count_;
  if (lines_.size() < kMaxLines) lines_.push_back(std::move(line));
}

std::string LoadErrors::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  if (count_ > lines_.size()) text += "\n(" + std::to_string(count_ - lines_.size()) + " more)";
  return text;
}

}  // namespace Engine
