/*
 * Decodes a WAV or Ogg Vorbis file held in memory to 16-bit samples. libsndfile sees the bytes as
 * a file through callbacks that share a Reader, which holds the span and the read position. An Ogg
 * file first has its headers parsed by vorbisfile over a separate Reader. Format, channels, rate
 * and length are checked before the sample buffer is allocated, and the output is written only
 * after all frames have been read.
 */
#include "engine/assets/ClipDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Engine {
namespace {

// libsndfile reads through these callbacks from a span instead of a file.
struct Reader {
  // Borrowed: the caller's bytes must outlive the Reader. The seek and read callbacks keep `at`
  // within 0 and the size.
  std::span<const std::byte> data;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<Reader*>(user)->data.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* r = static_cast<Reader*>(user);
  const sf_count_t size = sf_count_t(r->data.size());
  // Any whence other than SEEK_SET and SEEK_CUR counts from the end. The target is then clamped:
  // in 100 bytes, 10 past the end lands on 100, and the returned position tells the library so.
  sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? r->at + offset : size + offset;
  r->at = std::clamp<sf_count_t>(to, 0, size);
  return r->at;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* r = static_cast<Reader*>(user);
  // Gives a short count at the end: with 100 bytes and `at` at 90, a request for 32 copies 10. A
  // negative count copies nothing.
  const sf_count_t n =
      std::clamp<sf_count_t>(sf_count_t(r->data.size()) - r->at, 0, std::max<sf_count_t>(count, 0));
  if (n > 0) std::memcpy(out, r->data.data() + r->at, std::size_t(n));
  r->at += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<Reader*>(user)->at; }

std::size_t OggRead(void* out, std::size_t size, std::size_t count, void* user) {
  // Follows fread, which counts whole items rather than bytes; a size of zero would otherwise
  // divide by zero.
  return size == 0 ? 0 : std::size_t(Read(out, sf_count_t(size * count), user)) / size;
}
int OggSeek(void* user, ogg_int64_t offset, int whence) {
  auto* r = static_cast<Reader*>(user);
  const sf_count_t to = whence == SEEK_SET   ? offset
                        : whence == SEEK_CUR ? r->at + offset
                                             : Length(user) + offset;
  // Unlike Seek, a target out of range is refused and the position kept, since vorbisfile expects
  // fseek's convention of 0 or -1.
  if (to < 0 || to > Length(user)) return -1;
  r->at = to;
  return 0;
}
long OggTell(void* user) { return long(static_cast<Reader*>(user)->at); }

// libsndfile loses libvorbis's header state when an Ogg stream's headers are cut short or
// corrupt, so such a stream is refused before it gets there; vorbisfile frees what it read.
bool OggHeadersRead(std::span<const std::byte> file) {
  Reader reader{file};
  OggVorbis_File vf;
  // The null close callback leaves the bytes to their owner. ov_clear is due only when the test
  // succeeds.
  if (ov_test_callbacks(&reader, &vf, nullptr, 0, {OggRead, OggSeek, nullptr, OggTell}) != 0)
    return false;
  ov_clear(&vf);
  return true;
}

bool IsOgg(std::span<const std::byte> file) {
  // The size is tested first so that memcmp never reads past a file shorter than the four-byte
  // mark.
  return file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0;
}

}  // namespace

Status DecodeClip(std::span<const std::byte> file, Pcm& out) {
  if (file.size() > ClipFileLimits::kMaxFileBytes)
    return Status::Fail("the file is larger than " +
                        std::to_string(ClipFileLimits::kMaxFileBytes >> 20) + " MiB");
  if (IsOgg(file) && !OggHeadersRead(file))
    return Status::Fail(
        "not a readable WAV or Ogg Vorbis file: its Ogg Vorbis headers are cut "
        "short or corrupt");
  // A fresh Reader, so libsndfile starts at byte 0 wherever the header check stopped.
  Reader reader{file};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &reader);
  if (!sf)
    return Status::Fail(std::string("not a readable WAV or Ogg Vorbis file: ") +
                        sf_strerror(nullptr));
  // Closes the handle on every return below. The error texts are copied into strings before that
  // happens.
  struct Closer {
    SNDFILE* sf;
    ~Closer() { sf_close(sf); }
  } closer{sf};

  // The format packs container and encoding into separate bits. Ogg can carry other codecs, so its
  // encoding is checked too; a WAV may hold any encoding libsndfile can convert to 16 bits.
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
  // Also bounds the allocation below, whose size comes from the header. At 48000 Hz the limit is
  // 28,800,000 frames, and exactly that many still pass.
  if (double(info.frames) / info.samplerate > ClipFileLimits::kMaxSeconds)
    return Status::Fail("longer than " + std::to_string(int(ClipFileLimits::kMaxSeconds)) + " s");

  // Samples are interleaved, so a stereo frame takes two entries, while sf_readf_short counts in
  // frames.
  std::vector<int16_t> samples(std::size_t(info.frames) * std::size_t(info.channels));
  const sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
  if (sf_error(sf) != SF_ERR_NO_ERROR)
    return Status::Fail(std::string("corrupt audio data: ") + sf_strerror(sf));
  if (got < info.frames)
    return Status::Fail("truncated: " + std::to_string(got) + " of " + std::to_string(info.frames) +
                        " frames");
  out.sampleRate = info.samplerate;
  out.channels = info.channels;
  out.samples = std::move(samples);
  return Status::Ok();
}

}  // namespace Engine
