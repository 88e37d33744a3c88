#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayShelf.h"

namespace Game {

class CoreController;

/// Records every run of the scene's core controller, from its warm-up to its win or game over:
/// the level it was built from, then each frame's length and input (after the input's turn),
/// into a buffer reserved once (`Replay::kMaxFrameBytes` unless told less) so that a frame
/// allocates nothing. A run that outgrows it stops being
/// recorded, with a warning; play goes on. A finished run is kept on the shelf at the end of
/// its frame, with the rider's poses from the start of play for its ghost (a buffer of its own,
/// `Replay::kMaxPoseBytes`; past it the ghost stops where it got to). Add it after the engine's
/// systems: it reads the input once they have had their turn.
class RunRecorder final : public Engine::LoopSystem {
 public:
  RunRecorder(std::shared_ptr<ReplayShelf> shelf, std::string build,
              std::size_t capacity = Replay::kMaxFrameBytes);
  ~RunRecorder() override;

  void BeginFrame() override;
  void AfterFixedSteps(float alpha) override;
  void EndFrame() override;

  bool recording() const { return recording_; }
  /// The run being recorded, or the last one finished.
  const Replay& run() const { return run_; }
  /// Runs kept so far.
  int kept() const { return kept_; }

  /// Offered every finished run before the shelf keeps it: a run it takes (the level of the
  /// day, which keeps its own) is kept as the last run only, never as its level's best.
  std::function<bool(const Replay&)> takeRun;

 private:
  // Where the frame is, as the warm-up sees it.
  enum class Stage { BeforeInput, AfterInput, AfterSteps };

  void Hook();
  void Unhook();
  void SnapshotRandom();
  void OnWarmup();
  void OnStarted();
  void OnEnd(Replay::Outcome outcome);
  void Append();
  void Stop(const char* why);
  void SamplePose();

  std::shared_ptr<ReplayShelf> shelf_;
  std::string build_;
  Engine::Ref<CoreController> core_;
  std::vector<uint64_t> listeners_;
  Replay run_;
  bool recording_ = false;
  bool appended_ = false;        // this frame is in the run already
  bool finished_ = false;        // a run ended this frame: keep it at the end of the frame
  bool readScaleAfter_ = false;  // the warm-up's time scale is read once its call is over
  Stage stage_ = Stage::BeforeInput;
  Stage warmupStage_ = Stage::BeforeInput;
  uint64_t warmupFrame_ = 0;
  ReplayFrame frame_;
  bool frameFits_ = true;
  float lastSeconds_ = 0;
  glm::vec2 lastPointer_{0.0f};
  std::vector<uint32_t> random_;
  uint64_t randomDraws_ = ~uint64_t{0};
  int kept_ = 0;
  // The ghost's poses, from the start of play, one every other frame.
  bool posing_ = false, firstPose_ = false, poseTick_ = false;
  float poseTime_ = 0, backSpin_ = 0, frontSpin_ = 0;
};

}  // namespace Game
