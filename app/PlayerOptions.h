#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Status.h"
#include "game/run/Autoplay.h"

namespace Airturn {

/// The player's command line.
struct PlayerOptions {
  /// The largest window or screenshot side, in pixels: 8192 × 8192 RGBA is 256 MiB already.
  static constexpr int kMaxSide = 8192;

  bool help = false;
  bool headless = false;
  bool editor = false;
  bool audio = true;          ///< --no-audio: no sound at all
  std::string audioOut;       ///< --audio-out: a WAV of what a headless run sounds like
  bool hashPassword = false;  ///< print the hash of a word read from standard input, then exit
  int frames = -1;            ///< frames to run; -1 runs until the window closes
  int width = 540;
  int height = 960;
  std::optional<std::string> assets;  ///< --assets; none: see FindAssetFolder
  std::string dataDir;                ///< empty: the platform's data directory
  std::string screenshot;             ///< PNG to write after `frames` frames
  bool autoplay = false;              ///< the bot plays (headless or screenshot)
  bool fixedStep = false;  ///< --fixed-step: the window steps 1/60 s a frame, not real time
  Game::Autoplay::Strategy strategy = Game::Autoplay::Strategy::Fly;  ///< --strategy: how it plays
  std::string input;           ///< a touch script for --headless or --screenshot runs
  bool summary = false;        ///< print a JSON line at exit: frames, state hash, ...
  uint32_t seed = 1;           ///< the random seed of --headless and --screenshot runs
  bool seedGiven = false;      ///< --seed also fixes the first level seed
  std::string replay;          ///< a recorded run to watch (the window) or check (--headless)
  bool parSurvey = false;      ///< time the bot over every section, print the times, then exit
  std::optional<int64_t> day;  ///< --day: the UTC day of the level of the day; none: today
  std::optional<Engine::LogLevel> log;  ///< --log; none: see LogLevelToUse

  /// The lowest level written: the one given, else warnings and above in the window and in
  /// unattended runs (every airborne frame writes an information line), else everything.
  Engine::LogLevel LogLevelToUse() const;

  /// The options of argv; fails with a message on an unknown flag or a bad value.
  static Engine::Result<PlayerOptions> Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace Airturn
