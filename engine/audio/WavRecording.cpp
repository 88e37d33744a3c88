#include "engine/audio/WavRecording.h"

#include <sndfile.h>

#include <memory>

#include "engine/audio/AudioSystem.h"

namespace Engine {

Status RecordToWav(AudioSystem& audio, const std::string& path, int sampleRate) {
  if (audio.output() != AudioOutput::Loopback)
    return Status::Fail("recording the sound needs a headless or screenshot run with audio");
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return Status::Fail("cannot write " + path + ": " + sf_strerror(nullptr));
  // Past full scale is clipped by the file format as it would be by a device.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The capture owns the file: it closes when the audio system drops the capture.
  auto owned = std::shared_ptr<SNDFILE>(file, [](SNDFILE* f) { sf_close(f); });
  audio.SetCapture([owned](std::span<const float> stereo) {
    sf_writef_float(owned.get(), stereo.data(), static_cast<sf_count_t>(stereo.size() / 2));
  });
  return Status::Ok();
}

}  // namespace Engine
