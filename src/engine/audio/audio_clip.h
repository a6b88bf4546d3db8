#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/asset.h"

namespace vostrel {

/// A sound, decoded whole.
class AudioClip : public Asset {
 public:
  /// Throws `DataError` unless the bytes are a mono or stereo Ogg or WAV file. Any thread may call it.
  explicit AudioClip(std::string_view fileBytes);

  /// In seconds.
  float length() const;
  int sampleRate() const { return _sampleRate; }
  int channels() const { return _channels; }
  /// The channels take turns.
  std::span<const std::int16_t> samples() const { return _samples; }

 private:
  int _sampleRate = 0;
  int _channels = 0;
  std::vector<std::int16_t> _samples;
};

}  // namespace vostrel
