/*
 * Decides whether the stored result for a day may be used, by playing it again in a second, silent
 * host before the real one starts. Run finds and loads the file, Verify builds the headless host
 * around a ReplayRun and returns its verdict, and a failure at either step sends the file to
 * SetAside with the reason.
 */
#include "app/DailyCheck.h"

#include "app/GameSystems.h"
#include "app/ReplayRun.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/Storage.h"
#include "game/daily/DailyResults.h"

namespace Airturn {

std::filesystem::path DailyCheck::DataDirectory(const PlayerOptions& player) {
  return player.dataDir.empty() ? std::filesystem::path(Engine::Storage::PlatformDataDirectory())
                                : std::filesystem::path(player.dataDir);
}

Engine::Status DailyCheck::Verify(const std::string& path, const std::string& assets) {
  auto opened = ReplayRun::Open(path);
  if (!opened) return Engine::Status::Fail(opened.error);
  std::shared_ptr<ReplayRun> replay = opened.value;
  PlayerOptions player;
  player.headless = true;
  player.audio = false;
  player.replay = path;
  // PrepareGame applies this level through the static logger; the player's own run sets its level
  // again when it is prepared.
  player.log = Engine::LogLevel::Warning;  // a check, not a run to follow line by line
  Engine::HostOptions host;
  host.mode = Engine::HostMode::Headless;
  host.assets = assets;
  host.audio = false;
  host.scene = "scenes/Game";
  // Both hooks share ownership of the replay, which keeps its temporary data directory in place
  // until the verdict has been read.
  host.prepare = [player, replay](Engine::Host& h) {
    Engine::Status prepared = PrepareGame(h, player);
    if (prepared) replay->Prepare(h);
    return prepared;
  };
  host.finish = [replay](Engine::Host& h) { replay->Finish(h); };
  // Has to follow the choice of mode: Configure fills in the frame count only for a host without a
  // window.
  if (Engine::Status set = replay->Configure(host); !set) return set;
  if (Engine::Status ran = Engine::Host::Run(host); !ran) return ran;
  return replay->Verdict();
}

std::optional<Game::Replay> DailyCheck::Run(const std::filesystem::path& dataDirectory,
                                            const std::string& assets, int64_t day) {
  Game::DailyResults results(dataDirectory / Game::DailyResults::kFolder);
  if (!results.Has(day)) return std::nullopt;
  const std::string path = results.PathOf(day).string();
  Engine::Result<Game::Replay> loaded = Game::Replay::Load(path);
  // A file that does not load is not replayed; its load error becomes the reason for refusing it.
  const Engine::Status sound = loaded ? Verify(path, assets) : Engine::Status::Fail(loaded.error);
  if (sound) return std::move(loaded.value);
  if (const Engine::Status aside = results.SetAside(day, sound.error); !aside)
    Engine::Log::Warning("daily result refused (" + sound.error +
                         ") and not set aside: " + aside.error);
  return std::nullopt;
}

}  // namespace Airturn
