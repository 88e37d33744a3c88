// The player: a window (or --headless, or --screenshot) over the game scene.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AssetFolder.h"
#include "app/DailyCheck.h"
#include "app/GameSystems.h"
#include "app/GameTypes.h"
#include "app/PasswordTool.h"
#include "app/PlayerOptions.h"
#include "app/ReplayRun.h"
#include "engine/host/Host.h"
#include "game/daily/DailyLevel.h"
#include "game/run/ParSurvey.h"

namespace {

// Translates the command line into host options and hooks. Either replay or daily is set by the
// callers here, not both; with a null replay the host runs an ordinary game.
Engine::HostOptions ToHostOptions(const Airturn::PlayerOptions& player,
                                  const std::filesystem::path& assets,
                                  const std::shared_ptr<Airturn::ReplayRun>& replay,
                                  std::optional<Game::Replay> daily = std::nullopt) {
  Engine::HostOptions host;
  // Headless is tested first, so it wins when a screenshot is asked for as well.
  host.mode = player.headless              ? Engine::HostMode::Headless
              : !player.screenshot.empty() ? Engine::HostMode::Screenshot
                                           : Engine::HostMode::Window;
  host.frames = player.frames;
  host.size = {player.width, player.height};
  host.screenshot = player.screenshot;
  host.assets = assets.string();
  // For a replay this is only provisional: Configure replaces it with a temporary directory.
  host.dataDir = player.dataDir;
  host.editor = player.editor;
  host.audio = player.audio;
  host.scene = "scenes/Game";
  // Captures copies, since the hook is called from Host::Run, long after this function's
  // parameters are gone. The replay adds its systems only once the game's own have been prepared
  // without error.
  host.prepare = [player, replay, daily](Engine::Host& h) {
    Engine::Status prepared = Airturn::PrepareGame(h, player, daily);
    if (prepared && replay) replay->Prepare(h);
    return prepared;
  };
  host.summarize = [](Engine::Host& h, Engine::RunSummary& s) { Airturn::SummarizeGame(h, s); };
  host.inputScript = player.input;
  host.scriptedInWindow = player.autoplay;  // the bot's finger, in view
  host.fixedStep = player.fixedStep;
  host.seed = player.seed;
  // There is one finish hook, so the cases exclude each other. The replay comes first because its
  // end must be collected for the verdict even when nothing is printed; with --summary its own
  // line, holding the recorded hash, takes the place of the usual one. A survey likewise prints
  // its times and not the summary.
  if (replay) {
    host.finish = [replay, summary = player.summary](Engine::Host& run) {
      replay->Finish(run);
      if (summary) std::printf("%s\n", replay->SummaryLine().c_str());
    };
  } else if (player.parSurvey) {
    host.finish = [](Engine::Host& run) {
      if (const auto* survey = run.loop().FindSystem<Game::ParSurvey>())
        std::printf("%s\n", survey->ToJsonLine().c_str());
    };
  } else if (player.summary) {
    host.finish = [](Engine::Host& run) {
      std::printf("%s\n", run.Summary().ToJsonLine().c_str());
    };
  }
  return host;
}

}  // namespace

// Exits with 2 when the command line is refused, 1 when something fails afterwards and 0 on
// success; the password tool returns its own code. Messages go to standard error, so standard
// output carries only what was asked for.
int main(int argc, char** argv) {
  // The program's own name is left out, so Parse sees nothing but flags and values.
  const auto parsed = Airturn::PlayerOptions::Parse({argv + 1, argv + argc});
  if (!parsed) {
    std::fprintf(stderr, "airturn: %s\n\n%s", parsed.error.c_str(),
                 Airturn::PlayerOptions::Usage());
    return 2;
  }
  const Airturn::PlayerOptions& options = parsed.value;
  if (options.help) {
    std::printf("%s", Airturn::PlayerOptions::Usage());
    return 0;
  }
  // Handled before the assets are looked for, so hashing works where no game data is installed.
  if (options.hashPassword) return Airturn::HashPasswordFromInput();
  const auto assets =
      Airturn::FindAssetFolder(options.assets, {".", Engine::Host::ExecutableFolder()});
  if (!assets) {
    std::fprintf(stderr, "airturn: %s\n", assets.error.c_str());
    return 1;
  }
  // Needed before either branch below, as the daily check in the first one already runs the game.
  Airturn::RegisterGameTypes();
  std::shared_ptr<Airturn::ReplayRun> replay;
  Engine::HostOptions host;
  if (options.replay.empty()) {
    // The day's result is checked once, as it is loaded, before play can show it.
    const int64_t day = options.day ? *options.day : Game::DailyLevel::Today();
    // The check plays the stored run to its end in a host of its own before this call is made, so
    // startup takes longer on a day that has a result. A refused result arrives as none, and the
    // game starts all the same.
    host = ToHostOptions(options, assets.value, nullptr,
                         Airturn::DailyCheck::Run(Airturn::DailyCheck::DataDirectory(options),
                                                  assets.value.string(), day));
  } else {
    auto opened = Airturn::ReplayRun::Open(options.replay);
    if (!opened) {
      std::fprintf(stderr, "airturn: %s\n", opened.error.c_str());
      return 1;
    }
    replay = opened.value;
    host = ToHostOptions(options, assets.value, replay);
    // Comes after ToHostOptions, which has set the mode that Configure reads and the data
    // directory that it overrides.
    if (const Engine::Status set = replay->Configure(host); !set) {
      std::fprintf(stderr, "airturn: %s\n", set.error.c_str());
      return 1;
    }
  }
  // Blocks until the run is over; the prepare, summarize and finish hooks are called from inside
  // it.
  if (const Engine::Status run = Engine::Host::Run(host); !run) {
    std::fprintf(stderr, "airturn: %s\n", run.error.c_str());
    return 1;
  }
  // A replay without a window is a check: one that parts from its recording fails.
  if (replay && options.headless) {
    // The finish hook has collected the replay's end by now, so the verdict can be read. This
    // turns a mismatch into exit code 1, which lets a script test a recording.
    if (const Engine::Status same = replay->Verdict(); !same) {
      std::fprintf(stderr, "airturn: %s\n", same.error.c_str());
      return 1;
    }
  }
  return 0;
}
