#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vostrel {

class AudioClip;

/// Sounds the clips that sources are playing. Until an output is opened nothing is heard, and nothing else changes:
/// sources keep their own time.
class Mixer {
 public:
  /// Names one sounding of a clip; 0 names none. An id whose sound is over is ignored.
  using VoiceId = std::uint64_t;

  struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    int priority = 128;  ///< With every voice in use, the highest number gives way.
    bool paused = false;
  };

  static constexpr int kVoiceCount = 32;

  /// The system's sound device. False when there is none.
  static bool OpenDevice();
  /// An output into memory, which moves on only when `Render` is called.
  static bool OpenLoopback(int sampleRate);
  static void Close();

  /// The loopback output's next samples, in mono.
  static std::vector<float> Render(int sampleCount);

  static void SetMuted(bool muted);

  static VoiceId Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings);
  static void Change(VoiceId voice, const VoiceSettings& settings);
  static void Stop(VoiceId voice);
};

}  // namespace vostrel
