/*
 * Parses asset text in two passes, after a size check. StructureCheck follows the parser's events
 * without building values and stops at the first fault; only text that passes is parsed again into
 * a Json value. Its stack of levels, one per open object or array, gives both the depth and the
 * pointer for messages.
 */
#include "engine/assets/detail/JsonFile.h"

#include <unordered_set>
#include <vector>

#include "engine/assets/AssetPath.h"

namespace Engine {
namespace {

// A first pass over the text that builds nothing: it refuses deep nesting and repeated members
// (which a parser would silently merge), keeping the path for the message.
class StructureCheck final : public nlohmann::json_sax<Json> {
 public:
  explicit StructureCheck(Status& fault) : fault_(fault) {}

  bool null() override { return Scalar(); }
  bool boolean(bool) override { return Scalar(); }
  bool number_integer(number_integer_t) override { return Scalar(); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(); }
  bool number_float(number_float_t, const string_t&) override { return Scalar(); }
  bool string(string_t&) override { return Scalar(); }
  bool binary(binary_t&) override { return Scalar(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }

  bool key(string_t& k) override {
    // An object is open whenever a key arrives, so the stack is not empty. The key is stored
    // before the duplicate test so that Pointer names the repeated member.
    Level& l = levels_.back();
    l.key = k;
    if (l.keys.insert(k).second) return true;
    fault_ = Status::FailAt(Pointer(), "member given twice");
    return false;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string_view what = e.what();
    if (const auto end = what.find("] "); end != std::string_view::npos)
      what.remove_prefix(end + 2);
    fault_ = Status::Fail("invalid JSON: " + std::string(what));
    return false;
  }

 private:
  // `index` is used in arrays and counts the elements finished so far; `key` and `keys` are used
  // in objects.
  struct Level {
    bool object = false;
    std::size_t index = 0;
    std::string key;
    std::unordered_set<std::string> keys;
  };

  bool Scalar() {
    if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
    return true;
  }
  bool Open(bool object) {
    // Tested before the push, so 64 levels may be open and the 65th is refused.
    if (levels_.size() >= static_cast<std::size_t>(JsonFile::kMaxDepth)) {
      fault_ =
          Status::Fail("nested deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels");
      return false;
    }
    levels_.emplace_back();
    levels_.back().object = object;
    return true;
  }
  bool Close() {
    // A closed object or array is itself one finished value of its parent, so it advances a parent
    // array's index.
    levels_.pop_back();
    return Scalar();
  }
  // In {"a": [1, {"b": 2, "b": 3}]} the second "b" is met with levels "a", index 1 and "b", giving
  // "/a/1/b".
  std::string Pointer() const {
    std::string p;
    for (const Level& l : levels_)
      p += l.object ? JsonFile::PointerSegment(l.key) : "/" + std::to_string(l.index);
    return p;
  }

  Status& fault_;
  std::vector<Level> levels_;
};

std::string SizeMessage() {
  return "larger than " + std::to_string(JsonFile::kMaxBytes / (1024 * 1024)) + " MiB";
}

}  // namespace

Result<Json> JsonFile::Parse(std::string_view text) {
  if (text.size() > kMaxBytes) return Result<Json>::Fail(SizeMessage());
  Status fault;
  StructureCheck check(fault);
  if (!Json::sax_parse(text, &check)) return Result<Json>::Fail(std::move(fault));
  // Exceptions are turned off here, so a failure comes back as a discarded value.
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return Result<Json>::Fail("invalid JSON");
  return value;
}

std::string JsonFile::PointerSegment(std::string_view key) {
  std::string s = "/";
  // Each character is escaped once, so the "~" written for a slash is not escaped again: "a/b~c"
  // gives "/a~1b~0c".
  for (const char c : AssetPath::Cut(key)) {
    if (c == '~') {
      s += "~0";
    } else if (c == '/') {
      s += "~1";
    } else {
      s += c;
    }
  }
  return s;
}

}  // namespace Engine
