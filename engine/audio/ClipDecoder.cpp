/*
 * Decodes a WAV or Ogg Vorbis file held in memory into interleaved 16-bit samples. libsndfile
 * reads through callbacks that share one cursor over the caller's bytes, so reads and seeks move
 * the same position. Format, channels, rate and length are checked before the sample buffer is
 * allocated, and the output is written only once the whole decode has succeeded, so a failure
 * leaves it as it was.
 */
#include "engine/audio/ClipDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Engine {
namespace {

// libsndfile reads through these callbacks from a span instead of a file.
struct Reader {
  std::span<const std::byte> data;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<Reader*>(user)->data.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* r = static_cast<Reader*>(user);
  const sf_count_t size = sf_count_t(r->data.size());
  sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? r->at + offset : size + offset;
  // A target outside the data is pulled to the nearest end: in a 100-byte file, 10 past the end
  // lands on 100, where Read returns 0.
  r->at = std::clamp<sf_count_t>(to, 0, size);
  return r->at;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* r = static_cast<Reader*>(user);
  const sf_count_t n =
      std::clamp<sf_count_t>(sf_count_t(r->data.size()) - r->at, 0, std::max<sf_count_t>(count, 0));
  if (n > 0) std::memcpy(out, r->data.data() + r->at, std::size_t(n));
  r->at += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<Reader*>(user)->at; }

}  // namespace

Status DecodeClip(std::span<const std::byte> file, Pcm& out) {
  if (file.size() > ClipFileLimits::kMaxFileBytes)
    return Status::Fail("the file is larger than " +
                        std::to_string(ClipFileLimits::kMaxFileBytes >> 20) + " MiB");
  Reader reader{file};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &reader);
  if (!sf)
    return Status::Fail(std::string("not a readable WAV or Ogg Vorbis file: ") +
                        sf_strerror(nullptr));
  // Closes the handle on the early returns too. Declared after the reader, it is destroyed first,
  // while the callbacks can still reach the data.
  struct Closer {
    SNDFILE* sf;
    ~Closer() { sf_close(sf); }
  } closer{sf};

  const int major = info.format & SF_FORMAT_TYPEMASK;
  const int minor = info.format & SF_FORMAT_SUBMASK;
  const bool wav = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX;
  const bool vorbis = major == SF_FORMAT_OGG && minor == SF_FORMAT_VORBIS;
  if (!wav && !vorbis) return Status::Fail("not a WAV or Ogg Vorbis file");
  if (info.channels < 1 || info.channels > 2)
    return Status::Fail(std::to_string(info.channels) + " channels: a clip is mono or stereo");
  if (info.samplerate < 8000 || info.samplerate > 192000)
    return Status::Fail("sample rate " + std::to_string(info.samplerate) +
                        " Hz is outside 8000..192000");
  if (info.frames <= 0) return Status::Fail("the file holds no samples");
  // The rate was checked above, so it cannot be 0 here. This also bounds the allocation below,
  // whose size comes from the header.
  if (double(info.frames) / info.samplerate > ClipFileLimits::kMaxSeconds)
    return Status::Fail("longer than " + std::to_string(int(ClipFileLimits::kMaxSeconds)) + " s");

  std::vector<int16_t> samples(std::size_t(info.frames) * std::size_t(info.channels));
  const sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
  if (sf_error(sf) != SF_ERR_NO_ERROR)
    return Status::Fail(std::string("corrupt audio data: ") + sf_strerror(sf));
  // A short read need not set an error, so the frame count is compared as well.
  if (got < info.frames)
    return Status::Fail("truncated: " + std::to_string(got) + " of " + std::to_string(info.frames) +
                        " frames");
  out.sampleRate = info.samplerate;
  out.channels = info.channels;
  out.samples = std::move(samples);
  return Status::Ok();
}

}  // namespace Engine
