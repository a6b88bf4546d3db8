#pragma once

#include <span>
#include <string>

namespace vostrel {

inline constexpr int kToneSampleRate = 24000;

/// A mono WAV file of a sine wave at half of full scale.
std::string ToneWav(float hertz, float seconds);

/// What a stretch of samples at `kToneSampleRate` sounds like.
struct Heard {
  explicit Heard(std::span<const float> samples);

  float start = -1;   ///< Seconds until the first sound; -1 for silence.
  float seconds = 0;  ///< From the first sound to the last.
  float hertz = 0;
  float peak = 0;
};

/// Runs frames, and listens to the mixer's loopback output for as long as they take.
Heard Listen(int frames);

}  // namespace vostrel
