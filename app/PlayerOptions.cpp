/*
 * Turns the argument list into a PlayerOptions, or into one message saying what was wrong. Parse
 * walks the arguments once, checking each value as it is read, and tests combinations of flags
 * only after the walk, so the order of flags on the command line does not matter. Unset options
 * keep their defaults, and several of these, such as -1 frames or an empty file name, double as
 * the mark for "not given"; the value checks keep a user from entering them by hand. LogLevelToUse
 * is worked out later from the finished options.
 */
#include "app/PlayerOptions.h"

#include <charconv>
#include <string>

#include "game/daily/DailyLevel.h"

namespace Airturn {
namespace {

// Accepts the text only when the whole of it is a number. "12" gives 12; "12a" stops early and
// fails, though out then already holds 12. Empty text, a leading space, a plus sign and a value
// too large for int fail too. Callers must therefore look at the result before using out.
bool ParseInt(const std::string& s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. The test for npos comes first, as the pieces make no sense without an x.
// Both sides may be written before the range is checked, which does no harm because Parse drops
// its options on failure.
bool ParseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  return x != std::string::npos && ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) &&
         w > 0 && h > 0 && w <= PlayerOptions::kMaxSide && h <= PlayerOptions::kMaxSide;
}

}  // namespace

// Printed by main for --help and after a command line error. The text is kept by hand, so a flag
// or default changed in Parse or in the struct has to be changed here as well.
const char* PlayerOptions::Usage() {
  return "Usage: airturn [flags]\n"
         "  --headless            run without a window at a fixed 1/60 s per frame\n"
         "  --frames N            run N frames, then exit (needed with --headless)\n"
         "  --size WxH            window size in pixels (default 540x960, at most 8192 a side)\n"
         "  --screenshot FILE     render --frames N frames off-screen and write FILE.png\n"
         "  --assets DIR          the asset folder (default: assets in the working directory,\n"
         "                        else beside the executable, else where an install puts it)\n"
         "  --data-dir DIR        where the player's record is kept\n"
         "  --editor              behave as inside the authoring tool: R restarts, Q quits,\n"
         "                        U skips a level, T plays the section on screen alone\n"
         "  --no-audio            no sound at all (headless runs render it to memory)\n"
         "  --audio-out FILE      write what a --headless or --screenshot run sounds like\n"
         "                        to FILE (16-bit stereo WAV)\n"
         "  --autoplay            a bot plays, through the same touches as a finger\n"
         "  --strategy NAME       how the bot plays (implies --autoplay): fly (the default),\n"
         "                        pedal, flip-crash or air-hold; --summary then adds its\n"
         "                        coins per minute of play\n"
         "  --fixed-step          the window steps a fixed 1/60 s a frame, as --headless\n"
         "                        does (a page that falls behind runs frames undrawn)\n"
         "  --input FILE          feed a touch script to a --headless or --screenshot run\n"
         "  --summary             at exit, print one JSON line: frames, state hash, bodies\n"
         "  --seed N              random seed and first level seed (default: 1 and the tick "
         "count)\n"
         "  --replay FILE         replay a recorded run (a file of the replays folder): in\n"
         "                        the window to watch it; with --headless to check it, and\n"
         "                        --summary prints its end state beside the recorded one\n"
         "  --day YYYY-MM-DD      play as if it were that UTC day (the level of the day)\n"
         "  --par-survey          with --headless --autoplay: time the bot over every\n"
         "                        section, print the times as one JSON line and exit\n"
         "  --log LEVEL           lowest level logged: info, warning or error (default:\n"
         "                        warning in the window and with --autoplay or --summary)\n"
         "  --hash-password       read a word from standard input and print its hash for\n"
         "                        the debug panel's password, then exit\n"
         "  --help                this text\n";
}

// A level that was asked for wins over everything. Otherwise a plain headless or screenshot run
// logs from Info up, and the same run with --summary or --autoplay from Warning up.
Engine::LogLevel PlayerOptions::LogLevelToUse() const {
  if (log) return *log;
  const bool window = !headless && screenshot.empty();
  return window || autoplay || summary ? Engine::LogLevel::Warning : Engine::LogLevel::Info;
}

Engine::Result<PlayerOptions> PlayerOptions::Parse(const std::vector<std::string>& args) {
  using Parsed = Engine::Result<PlayerOptions>;
  Parsed parsed;
  // Refers into the result, so the flags below fill in the very object that is returned at the
  // end.
  PlayerOptions& out = parsed.value;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // Steps i onto the value, so the loop's own increment then passes over it. Call it once per
    // flag and only when hasValue holds, or it reads past the end. The next argument is taken as
    // it stands, even if it starts with dashes.
    auto value = [&]() -> const std::string& { return args[++i]; };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad flag later in the line is still reported as an error.
      out.help = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--editor") {
      out.editor = true;
    } else if (a == "--no-audio") {
      out.audio = false;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--fixed-step") {
      out.fixedStep = true;
    } else if (a == "--par-survey") {
      out.parSurvey = true;
    } else if (a == "--hash-password") {
      out.hashPassword = true;
    } else if (a == "--strategy" && hasValue) {
      const auto strategy = Game::Autoplay::StrategyNamed(value());
      if (!strategy) return Parsed::Fail("--strategy wants fly, pedal, flip-crash or air-hold");
      out.strategy = *strategy;
      // Naming a strategy turns the bot on, so the checks after the loop treat it just like
      // --autoplay.
      out.autoplay = true;
    } else if (a == "--frames" && hasValue) {
      // Zero is allowed. Negative counts are refused, which leaves -1 free to mean that no count
      // was given.
      if (!ParseInt(value(), out.frames) || out.frames < 0)
        return Parsed::Fail("--frames wants a count >= 0");
    } else if (a == "--size" && hasValue) {
      if (!ParseSize(value(), out.width, out.height))
        return Parsed::Fail("--size wants WIDTHxHEIGHT, each from 1 to " +
                            std::to_string(kMaxSide) + ", e.g. 540x960");
    } else if (a == "--screenshot" && hasValue) {
      out.screenshot = value();
      // An empty name elsewhere means no screenshot, so accepting one would open a window instead
      // of reporting the mistake.
      if (out.screenshot.empty()) return Parsed::Fail("--screenshot wants a file name");
    } else if (a == "--assets" && hasValue) {
      out.assets = value();
    } else if (a == "--audio-out" && hasValue) {
      out.audioOut = value();
      if (out.audioOut.empty()) return Parsed::Fail("--audio-out wants a file name");
    } else if (a == "--input" && hasValue) {
      out.input = value();
      if (out.input.empty()) return Parsed::Fail("--input wants a file name");
    } else if (a == "--summary") {
      out.summary = true;
    } else if (a == "--seed" && hasValue) {
      int seed = 0;
      // Read as an int although the field is unsigned, so 2147483647 is the largest seed taken.
      // This keeps the later conversion to a signed level seed exact.
      if (!ParseInt(value(), seed) || seed < 0) return Parsed::Fail("--seed wants a number >= 0");
      out.seed = static_cast<uint32_t>(seed);
      out.seedGiven = true;
    } else if (a == "--replay" && hasValue) {
      out.replay = value();
      // An empty name would start an ordinary, recorded game, since emptiness is how the rest of
      // the program tells that no replay was asked for.
      if (out.replay.empty()) return Parsed::Fail("--replay wants a file name");
    } else if (a == "--day" && hasValue) {
      out.day = Game::DailyLevel::ParseDate(value());
      if (!out.day) return Parsed::Fail("--day wants a date, YYYY-MM-DD");
    } else if (a == "--log" && hasValue) {
      const std::string& level = value();
      if (level == "info") {
        out.log = Engine::LogLevel::Info;
      } else if (level == "warning") {
        out.log = Engine::LogLevel::Warning;
      } else if (level == "error") {
        out.log = Engine::LogLevel::Error;
      } else {
        return Parsed::Fail("--log wants info, warning or error");
      }
    } else if (a == "--data-dir" && hasValue) {
      // Empty would silently mean the platform's folder, where the player's real record lives.
      out.dataDir = value();
      if (out.dataDir.empty()) return Parsed::Fail("--data-dir wants a folder");
    } else {
      // A flag that takes a value also lands here when it is the last argument: "--frames" alone
      // fails the hasValue test in its own branch and matches no other.
      return Parsed::Fail("unknown flag or missing value: " + a);
    }
  }
  // The recording supplies both the input and the seed, so a second source for either would make
  // the run part from it. A --strategy is caught too, through autoplay.
  if (!out.replay.empty() && (out.autoplay || !out.input.empty() || out.seedGiven))
    return Parsed::Fail("--replay plays the recorded run: no --autoplay, --input or --seed");
  // The survey measures the bot and ends the run by itself, but --headless still asks for --frames
  // below, which then acts as an upper limit.
  if (out.parSurvey && (!out.headless || !out.autoplay || !out.replay.empty()))
    return Parsed::Fail("--par-survey needs --headless --autoplay, and no --replay");
  // A replay runs as many frames as its run has.
  if (out.headless && out.frames < 0 && out.replay.empty())
    return Parsed::Fail("--headless needs --frames N");
  // The picture is taken after the last frame, so a run without an end would never write it.
  if (!out.screenshot.empty() && out.frames < 0)
    return Parsed::Fail("--screenshot needs --frames N");
  return parsed;
}

}  // namespace Airturn
