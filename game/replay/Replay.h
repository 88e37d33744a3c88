#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Status.h"

namespace Game {

/// A recorded run, from its warm-up to its end, in the replay file format (docs/REPLAYS.md):
/// what the level was built from, what drove each frame (`frames`, encoded `ReplayFrame`s) and
/// how the run ended, with the state hash a replay must reproduce.
struct Replay {
  static constexpr uint16_t kVersion = 1;
  /// The most a file may hold: the recording's bound and the header's.
  static constexpr std::size_t kMaxFrameBytes = std::size_t{1} << 20;
  /// The ghost's poses: 13,107 of them, over seven minutes at one every other frame.
  static constexpr std::size_t kMaxPoseBytes = std::size_t{512} << 10;
  static constexpr std::size_t kMaxFileBytes =
      kMaxFrameBytes + kMaxPoseBytes + (std::size_t{64} << 10);

  /// Where in its frame the run's warm-up happened; a replay warms up at the same point.
  enum class Start : uint8_t {
    WithTheApp,      ///< the application's first warm-up, while components start
    BeforeTheSteps,  ///< from a system's turn at the start of a frame (a button)
    AfterTheSteps,   ///< from a component's update (after the frame's fixed steps)
  };
  /// How a run ended; `Unfinished` only for a replay that ran out of frames first.
  enum class Outcome : uint8_t { Unfinished = 0, Won = 1, Lost = 2 };

  // --- What the run was built from ------------------------------------------------------------
  std::string build;  ///< the version of the build that recorded it
  int64_t level = 0;
  int32_t seed = 0;
  std::vector<std::string> leftOut;  ///< catalogue sections the generator was told to leave out
  Start start = Start::WithTheApp;
  bool startedAtOnce = false;  ///< play began in the warm-up's own call (a retry)
  /// The frame in which play was begun by a command after the steps rather than by input (the
  /// bot's start); `kNoFrame` when input began it.
  uint32_t commandedStart = kNoFrame;
  static constexpr uint32_t kNoFrame = 0xffffffffu;
  double stepRemainder = 0;  ///< the loop's step accumulator at the warm-up
  float timeScale = 1;
  glm::ivec2 screen{540, 960};   ///< pixels; touch positions are in these
  std::vector<uint32_t> random;  ///< the engine's random source at the warm-up
  uint64_t recordedAt = 0;       ///< seconds since 1970, UTC

  // --- The run --------------------------------------------------------------------------------
  uint32_t frameCount = 0;
  std::vector<uint8_t> frames;
  /// The rider's poses (`GhostPose`) from the start of play, for the ghost; the replay itself
  /// does not read them.
  uint32_t poseCount = 0;
  std::vector<uint8_t> poses;

  // --- How it ended ---------------------------------------------------------------------------
  Outcome outcome = Outcome::Lost;
  uint64_t hash = 0;  ///< the run's state hash when it ended (RunEnd)
  int64_t score = 0;
  int32_t coins = 0;
  double seconds = 0;  ///< the sum of the frames' lengths

  /// The file's bytes.
  std::string Encode() const;
  /// A replay from a file's bytes; refuses, naming `name`, a file that is not a replay of ours,
  /// one of a later version, or one that is damaged (checksum, lengths, a malformed frame).
  static Engine::Result<Replay> Decode(std::string_view bytes, const std::string& name);
  /// Reads and decodes a file.
  static Engine::Result<Replay> Load(const std::string& path);
};

}  // namespace Game
