/*
 * Makes a sine tone as a WAV file in memory, and measures what the mixer plays. `Listen` gathers
 * the mixer's output frame by frame and hands it to `Heard`, which finds the audible stretch and
 * counts its waves. Both sides share one sample rate, which turns sample counts into seconds.
 */
#include "support/tone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/mixer.h"
#include "engine/math/scalar.h"
#include "support/frames.h"

namespace vostrel {
namespace {

// Lowest byte first: 24000 is 0x5DC0, so four bytes of it are C0 5D 00 00.
std::string LittleEndian(int value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

std::string Chunk(const std::string& name, const std::string& body) {
  return name + LittleEndian(static_cast<int>(body.size()), 4) + body;
}

}  // namespace

std::string ToneWav(float hertz, float seconds) {
  std::string samples;
  for (int i = 0; i < RoundToInt(seconds * kToneSampleRate); ++i) {
    samples += LittleEndian(RoundToInt(16384 * std::sin(2 * kPi * hertz * i / kToneSampleRate)), 2);
  }
  const std::string format = LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(kToneSampleRate, 4) +
                             LittleEndian(2 * kToneSampleRate, 4) + LittleEndian(2, 2) + LittleEndian(16, 2);
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", samples));
}

Heard::Heard(std::span<const float> samples) {
  const auto isAudible = [](float sample) { return std::abs(sample) > 0.02f; };
  const auto first = std::find_if(samples.begin(), samples.end(), isAudible);
  if (first == samples.end()) return;
  // `base()` of the reverse iterator is one past the last audible sample, so the stretch holds at
  // least one sample and `seconds` cannot be zero below.
  const auto end = std::find_if(samples.rbegin(), samples.rend(), isAudible).base();
  int rises = 0;
  // Each climb from below zero counts as one wave. Waves cut off at the ends are missed, so a
  // second of 440 Hz gives about 439.
  for (auto sample = first + 1; sample < end; ++sample) rises += sample[-1] < 0 && *sample >= 0;
  start = static_cast<float>(first - samples.begin()) / kToneSampleRate;
  seconds = static_cast<float>(end - first) / kToneSampleRate;
  hertz = static_cast<float>(rises) / seconds;
  // The mixer glides to a new volume, so the loudness is taken once it has settled.
  peak = *std::max_element(first + (end - first) / 2, end);
}

Heard Listen(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    const std::vector<float> frame = Mixer::Render(kToneSampleRate / 30);
    samples.insert(samples.end(), frame.begin(), frame.end());
    RunFrames(1);
  }
  return Heard(samples);
}

}  // namespace vostrel
