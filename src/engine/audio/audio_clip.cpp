/*
 * Decodes a whole sound file held in memory into interleaved 16-bit samples. libsndfile pulls the
 * bytes through callbacks that share one MemoryFile and its position, and the constructor converts
 * float blocks until a read yields nothing. The loader for .wav and .ogg decodes at once; the
 * builder it returns merely hands over the finished clip.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include <sndfile.h>

#include "engine/assets/asset_loader.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"

namespace vostrel {
namespace {

/// Some twenty minutes of stereo. A few bytes of a damaged or hostile file can promise far more.
constexpr std::size_t kMostSamples = std::size_t{1} << 27;

struct MemoryFile {
  std::string_view bytes;
  sf_count_t position = 0;

  static MemoryFile& Of(void* file) { return *static_cast<MemoryFile*>(file); }

  static sf_count_t Length(void* file) { return std::ssize(Of(file).bytes); }
  static sf_count_t Tell(void* file) { return Of(file).position; }

  static sf_count_t Seek(sf_count_t offset, int whence, void* file) {
    const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(file) : Length(file);
    // The target stays within the file: at 90 of 100 bytes, an offset of 20 becomes 10 and one of
    // -200 becomes -90. `Read` relies on this, since `copy` throws for a position past the end.
    return Of(file).position = from + std::clamp(offset, -from, Length(file) - from);
  }

  static sf_count_t Read(void* target, sf_count_t count, void* file) {
    const auto copied = static_cast<sf_count_t>(Of(file).bytes.copy(static_cast<char*>(target), count, Tell(file)));
    Of(file).position += copied;
    return copied;
  }
};

AssetBuilder LoadClip(AssetFile& file) {
  return [clip = std::make_shared<AudioClip>(file.bytes)](AssetLinks&) { return clip; };
}

const AssetLoaderRegistration kLoaders[] = {{".wav", &LoadClip}, {".ogg", &LoadClip}};

}  // namespace

AudioClip::AudioClip(std::string_view fileBytes) {
  MemoryFile memory{fileBytes};
  SF_VIRTUAL_IO calls{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, nullptr, &MemoryFile::Tell};
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open_virtual(&calls, SFM_READ, &info, &memory), sf_close);
  if (!file) throw DataError("not a sound file");
  if (info.channels > 2) throw DataError("a sound is mono or stereo");
  _sampleRate = info.samplerate;
  _channels = info.channels;

  // Read as floats: asked for integers, the library lets loud Vorbis wrap round and leaves float files unscaled.
  std::array<float, 4096> block{};
  // The count is in samples, not frames, and has to be a multiple of the channels; 4096 suits both
  // 1 and 2.
  while (const sf_count_t count = sf_read_float(file.get(), block.data(), block.size())) {
    if (_samples.size() > kMostSamples) throw DataError("the sound is too long");
    for (const float sample : std::span(block.data(), count)) {
      // Full scale, 1.0, gives 32768, one more than 16 bits hold, and becomes 32767.
      _samples.push_back(static_cast<std::int16_t>(std::clamp(SaturatingInt(sample * 32768), -32768, 32767)));
    }
  }
  if (_samples.empty()) throw DataError("the sound is empty");
  _samples.shrink_to_fit();
}

float AudioClip::length() const {
  // 88200 stereo samples are 44100 frames, one second at 44100 Hz.
  const size_t frames = _samples.size() / _channels;
  return static_cast<float>(frames) / _sampleRate;
}

}  // namespace vostrel
