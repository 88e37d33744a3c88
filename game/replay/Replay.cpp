/*
 * Packs a recorded run into one block of bytes and unpacks it again, refusing anything that does
 * not hold together. Encode writes the fields in a fixed order and ends with a checksum over all
 * that came before. Decode tests the magic, size, version and checksum, then reads the fields in
 * that same order, so a field added or moved in one must be in the other. Its last checks read the
 * poses and frames through once, so a decoded replay's streams are known to parse.
 */
#include "game/replay/Replay.h"

#include <cmath>

#include "engine/platform/Storage.h"
#include "game/replay/GhostPose.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayWriter.h"

namespace Game {
namespace {

constexpr std::string_view kMagic = "ATRP";
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxLeftOut = 256;
constexpr std::size_t kChecksumBytes = 8;

uint64_t Checksum(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  // This is 64-bit FNV-1a, which relies on unsigned wrap-around. The cast to an unsigned byte
  // keeps the sum the same where char is signed.
  for (const char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// Every frame must read whole, and the frames must fill their bytes exactly.
bool FramesRead(const std::vector<uint8_t>& bytes, uint32_t count, double& seconds) {
  ReplayReader in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  ReplayFrame frame;
  float previous = 0;
  seconds = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // A frame is read with the length of the one before it, starting from 0, so frames can only be
    // read in order from the first.
    if (!frame.Read(in, previous)) return false;
    previous = frame.seconds;
    seconds += frame.seconds;
  }
  return in.left() == 0;
}

bool PosesRead(const std::vector<uint8_t>& bytes) {
  ReplayReader in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  GhostPose pose;
  while (in.left() > 0)
    if (!pose.Read(in)) return false;
  return true;
}

}  // namespace

std::string Replay::Encode() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(frames.size() + 4096);
  ReplayWriter out(bytes);
  out.Bytes(kMagic.data(), kMagic.size());
  out.U16(kVersion);
  // Text is cut to kMaxText bytes here, so a long build name is shortened rather than refused.
  out.Text(build.substr(0, kMaxText));
  out.I64(level);
  out.I32(seed);
  out.U16(static_cast<uint16_t>(leftOut.size()));
  for (const std::string& name : leftOut) out.Text(name.substr(0, kMaxText));
  out.U8(static_cast<uint8_t>(start));
  out.U8(startedAtOnce ? 1 : 0);
  out.U32(commandedStart);
  out.F64(stepRemainder);
  out.F32(timeScale);
  out.U16(static_cast<uint16_t>(screen.x));
  out.U16(static_cast<uint16_t>(screen.y));
  out.U16(static_cast<uint16_t>(random.size()));
  for (const uint32_t w : random) out.U32(w);
  out.U64(recordedAt);
  out.U8(static_cast<uint8_t>(outcome));
  out.U64(hash);
  out.I64(score);
  out.I32(coins);
  out.F64(seconds);
  out.U32(frameCount);
  out.U32(static_cast<uint32_t>(frames.size()));
  out.Bytes(frames.data(), frames.size());
  out.U32(poseCount);
  out.U32(static_cast<uint32_t>(poses.size()));
  out.Bytes(poses.data(), poses.size());
  // The sum is taken before it is appended, so it covers the magic, the version and all the fields
  // but not itself.
  std::string text(bytes.begin(), bytes.end());
  std::vector<uint8_t> sum;
  ReplayWriter(sum).U64(Checksum(text));
  text.append(sum.begin(), sum.end());
  return text;
}

Engine::Result<Replay> Replay::Decode(std::string_view bytes, const std::string& name) {
  using Decoded = Engine::Result<Replay>;
  const auto refuse = [&](const std::string& why) { return Decoded::Fail(name + ": " + why); };
  // Four magic bytes and two of version must be there before the version can be read.
  if (bytes.size() < kMagic.size() + 2 || bytes.substr(0, kMagic.size()) != kMagic)
    return refuse("not an Airturn replay");
  if (bytes.size() > kMaxFileBytes) return refuse("too large for a replay");
  ReplayReader head(bytes.substr(kMagic.size()));
  const uint16_t version = head.U16();
  // The version is judged before the checksum, so a file from a later format is reported as such
  // and not as damaged.
  if (version == 0 || version > kVersion)
    return refuse("replay format version " + std::to_string(version) + ", this build reads up to " +
                  std::to_string(kVersion));
  // This makes the subtraction below safe from wrapping: the least is 4 + 2 + 8 = 14 bytes.
  if (bytes.size() < kMagic.size() + 2 + kChecksumBytes) return refuse("damaged (cut short)");
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  ReplayReader tail(bytes.substr(body.size()));
  if (tail.U64() != Checksum(body)) return refuse("damaged (checksum does not match)");

  Decoded decoded;
  Replay& r = decoded.value;
  ReplayReader in(body.substr(kMagic.size() + 2));
  r.build = in.Text();
  r.level = in.I64();
  r.seed = in.I32();
  const uint16_t leftOut = in.U16();
  if (leftOut > kMaxLeftOut) return refuse("damaged (left-out sections)");
  // The count is bounded above, and the loop also stops once the reader fails, so a short file
  // does not fill the list with empty names.
  for (uint16_t i = 0; i < leftOut && in.ok(); ++i) r.leftOut.push_back(in.Text());
  const uint8_t start = in.U8();
  // The range is checked on the raw byte, before the cast, so no value outside the enum gets into
  // the replay.
  if (start > static_cast<uint8_t>(Start::AfterTheSteps)) return refuse("damaged (start)");
  r.start = static_cast<Start>(start);
  r.startedAtOnce = in.U8() != 0;
  r.commandedStart = in.U32();
  r.stepRemainder = in.F64();
  r.timeScale = in.F32();
  // Braces evaluate left to right, so x is read before y; plain function arguments would not
  // promise that order.
  r.screen = {in.U16(), in.U16()};
  const uint16_t words = in.U16();
  if (words > 1024) return refuse("damaged (random state)");
  for (uint16_t i = 0; i < words && in.ok(); ++i) r.random.push_back(in.U32());
  r.recordedAt = in.U64();
  const uint8_t outcome = in.U8();
  // Unfinished is refused too: a stored run has to have been won or lost.
  if (outcome != static_cast<uint8_t>(Outcome::Won) &&
      outcome != static_cast<uint8_t>(Outcome::Lost))
    return refuse("damaged (outcome)");
  r.outcome = static_cast<Outcome>(outcome);
  r.hash = in.U64();
  r.score = in.I64();
  r.coins = in.I32();
  r.seconds = in.F64();
  r.frameCount = in.U32();
  const uint32_t frameBytes = in.U32();
  // The length is checked against what is left and against the cap before the bytes are taken and
  // copied.
  if (!in.ok() || frameBytes > in.left() || frameBytes > kMaxFrameBytes)
    return refuse("damaged (frame data length)");
  const std::string_view data = in.Take(frameBytes);
  r.frames.assign(data.begin(), data.end());
  r.poseCount = in.U32();
  const uint32_t poseBytes = in.U32();
  // The poses must fill the rest of the body exactly, so stray bytes after them are refused. Three
  // poses need 120 bytes.
  if (!in.ok() || poseBytes != in.left() || poseBytes > kMaxPoseBytes ||
      poseBytes != r.poseCount * GhostPose::kBytes)
    return refuse("damaged (pose data length)");
  const std::string_view poses = in.Take(poseBytes);
  r.poses.assign(poses.begin(), poses.end());
  if (!PosesRead(r.poses)) return refuse("damaged (a pose is malformed)");
  if (!std::isfinite(r.stepRemainder) || r.stepRemainder < 0 || !std::isfinite(r.timeScale) ||
      r.timeScale < 0 || r.screen.x <= 0 || r.screen.y <= 0)
    return refuse("damaged (warm-up figures)");
  double sum = 0;
  if (!FramesRead(r.frames, r.frameCount, sum)) return refuse("damaged (a frame is malformed)");
  // Exact equality works only if the recorder added the same float lengths into a double in the
  // same order. A NaN total fails here as well.
  if (sum != r.seconds) return refuse("damaged (frame lengths do not add up)");
  return decoded;
}

Engine::Result<Replay> Replay::Load(const std::string& path) {
  std::string bytes;
  // The size cap goes to the read itself, and the path then serves as the name in Decode's
  // refusals.
  if (const Engine::Status read = Engine::Storage::ReadText(path, kMaxFileBytes, bytes); !read)
    return Engine::Result<Replay>::Fail(read.error);
  return Decode(bytes, path);
}

}  // namespace Game
