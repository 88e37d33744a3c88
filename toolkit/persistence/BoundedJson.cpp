/*
 * Parses in two passes: `LimitCheck` first receives the tokens through the library's SAX
 * interface, and only text it accepts is parsed again into a document. The size test comes before
 * both, so neither pass runs over more than `kMaxBytes`.
 */
#include "toolkit/persistence/BoundedJson.h"

#include <string>

namespace Toolkit::Persistence {
namespace {

using Json = nlohmann::ordered_json;

// Sees every token once and keeps nothing but the nesting depth and the first error.
class LimitCheck {
 public:
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool key(Json::string_t&) { return true; }
  bool start_object(std::size_t) { return Open(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    return false;
  }

  std::string error;

 private:
  bool Open() {
    // Objects and arrays share one count, the outermost being level 1: the 64th nested level
    // passes, and the 65th returns false, which stops the parser at once.
    if (++depth_ <= BoundedJson::kMaxDepth) return true;
    error = "the text nests deeper than " + std::to_string(BoundedJson::kMaxDepth) + " levels";
    return false;
  }
  bool Close() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

}  // namespace

Engine::Result<Json> BoundedJson::Parse(std::string_view text) {
  using Parsed = Engine::Result<Json>;
  if (text.size() > kMaxBytes)
    return Parsed::Fail("the text is larger than " + std::to_string(kMaxBytes) + " bytes");
  LimitCheck check;
  // A syntax error and too deep nesting both end here, each having left its message in
  // `check.error`.
  if (!Json::sax_parse(text, &check)) return Parsed::Fail(check.error);
  // The check above passed: the parse that builds cannot fail.
  return Json::parse(text, nullptr, false);
}

}  // namespace Toolkit::Persistence
