/*
 * Replays a recorded run inside a host and compares how it ends with what the file claims. The
 * calls go in one order: Open loads the recording, Configure points the host's options at it,
 * Prepare adds the driving systems, Finish copies the end out of the driver, and then SummaryLine
 * and Verdict can be read. Clock, input and driver share one feed, which ties frame lengths and
 * touches to the same recording. The object owns the temporary data directory and deletes it on
 * destruction.
 */
#include "app/ReplayRun.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/host/Host.h"
#include "game/replay/ReplayClock.h"
#include "game/replay/ReplayDriver.h"
#include "game/replay/ReplayFeed.h"
#include "game/replay/ReplayInput.h"
#include "game/run/ForcedWarmup.h"

namespace Airturn {

Engine::Result<std::shared_ptr<ReplayRun>> ReplayRun::Open(const std::string& path) {
  using Opened = Engine::Result<std::shared_ptr<ReplayRun>>;
  Engine::Result<Game::Replay> loaded = Game::Replay::Load(path);
  if (!loaded) return Opened::Fail("replay refused: " + loaded.error);
  // The constructor is private, so make_shared cannot reach it and the object is created with new.
  std::shared_ptr<ReplayRun> run(new ReplayRun());
  run->replay_ = std::make_shared<const Game::Replay>(std::move(loaded.value));
  run->feed_ = std::make_shared<Game::ReplayFeed>(run->replay_,
                                                  Game::ReplayDriver::PreludeFrames(*run->replay_));
  return run;
}

// Errors are dropped because a destructor must not throw. The path is empty when Configure was not
// called or could not make the directory, and then nothing is removed.
ReplayRun::~ReplayRun() {
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

// Call it after the host's mode is set, because the frame count depends on it, and after any other
// code that sets dataDir, because this value has to stand.
Engine::Status ReplayRun::Configure(Engine::HostOptions& host) {
  // A record of its own: the replayed run must neither read nor change the player's.
  std::string dir = (std::filesystem::temp_directory_path() / "airturn-replay-XXXXXX").string();
  // mkdtemp creates the directory and writes its unique name over the X characters in place, so
  // dir holds the real path from here on.
  if (!mkdtemp(dir.data()))
    return Engine::Status::Fail("replay: cannot make a data directory under " +
                                std::filesystem::temp_directory_path().string());
  dataDir_ = dir;
  host.dataDir = dir;
  // The hooks capture the feed and not this object, so they hold on to what they need by
  // themselves.
  host.clock = [feed = feed_] { return std::make_unique<Game::ReplayClock>(feed); };
  host.input = [feed = feed_] { return std::make_unique<Game::ReplayInput>(feed); };
  // The recording counts only its own frames, so the prelude is added: 30 before a run of 600
  // would make 630. A window keeps its own limit, so the viewer can go on watching.
  if (host.mode != Engine::HostMode::Window)
    host.frames =
        Game::ReplayDriver::PreludeFrames(*replay_) + static_cast<int>(replay_->frameCount);
  return Engine::Status::Ok();
}

void ReplayRun::Prepare(Engine::Host& host) {
  auto forced = std::make_unique<Game::ForcedWarmup>();
  forced->level = replay_->level;
  forced->seed = replay_->seed;
  forced->leftOut = replay_->leftOut;
  host.loop().AddSystem(std::move(forced));
  host.loop().AddSystem(std::make_unique<Game::ReplayDriver>(feed_));
}

// Without a driver the members keep their defaults, and Verdict then reports a run that had not
// ended.
void ReplayRun::Finish(Engine::Host& host) {
  if (auto* driver = host.loop().FindSystem<Game::ReplayDriver>()) {
    ended_ = driver->end().has_value();
    end_ = driver->EndOrNow();
    endScore_ = driver->endScore();
  }
}

namespace {

std::string Hex(uint64_t value) {
  // Sixteen digits and the closing null: 255 becomes 00000000000000ff. The fixed width lets hashes
  // be compared by eye.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string ReplayRun::SummaryLine() const {
  std::string line = end_.ToJsonLine();
  // Takes off the closing brace so that one more field can be added before it is put back.
  line.pop_back();
  return line + ",\"recorded\":\"" + Hex(replay_->hash) + "\"}";
}

// Tests from the coarsest difference to the finest, so the message names the first thing that went
// wrong. A run that ends after 598 of 600 frames fails even if its hash agrees. Meaningful only
// after Finish.
Engine::Status ReplayRun::Verdict() const {
  if (!ended_)
    return Engine::Status::Fail(
        "replay: the run parted from the recording: it had not ended after "
        "its " +
        std::to_string(replay_->frameCount) + " recorded frames (hash " + end_.hash.Hex() +
        ", recorded " + Hex(replay_->hash) + ")");
  if (end_.frames != replay_->frameCount || end_.hash.value() != replay_->hash)
    return Engine::Status::Fail("replay: the run parted from the recording: it ended after " +
                                std::to_string(end_.frames) + " of " +
                                std::to_string(replay_->frameCount) + " frames with hash " +
                                end_.hash.Hex() + ", recorded " + Hex(replay_->hash));
  // The hash covers the score the run reached, not the one the file claims.
  if (endScore_ != replay_->score)
    return Engine::Status::Fail("replay: the run parted from the recording: it scored " +
                                std::to_string(endScore_) + ", recorded " +
                                std::to_string(replay_->score));
  return Engine::Status::Ok();
}

}  // namespace Airturn
