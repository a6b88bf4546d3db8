/*
 * Checks clips decoded from generated sound, the playing state of sources counted in frames, and
 * the mixed output itself. Without a device, sources still have to end on time, so those tests
 * count `RunFrames` calls. The `AudioMix` tests open a loopback mixer instead and measure pitch
 * and length of what `Listen` returns.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "engine/assets/builtin.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/json.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"
#include "support/folders.h"
#include "support/frames.h"
#include "support/tone.h"

namespace vostrel {
namespace {

AudioSource& NewSource(float hertz, float seconds) {
  AudioSource& source = *SceneObject::Create("source")->AddComponent<AudioSource>();
  source.SetClip(std::make_shared<AudioClip>(ToneWav(hertz, seconds)));
  return source;
}

int FramesUntilEnd(const AudioSource& source) {
  int frames = 0;
  // The limit ends the loop for a source that never stops; a result of 100 means that it was still
  // playing.
  for (; source.isPlaying() && frames < 100; ++frames) RunFrames(1);
  return frames;
}

TEST(AudioClip, LoadsALoudStereoOggWithoutWrappingRound) {
  const TempFolder folder;
  SF_INFO info{.samplerate = 8000, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
  SNDFILE* file = sf_open((folder / "loud.ogg").c_str(), SFM_WRITE, &info);
  std::vector<float> samples;
  // Adds each value twice, once per channel, with peaks of 1.2 that exceed full scale. Clipping at
  // 1 costs about 0.2, within the tolerance of 0.35 below, while a sample that wrapped round would
  // be off by nearly 2.
  for (int i = 0; i < 4000; ++i) samples.insert(samples.end(), 2, 1.2f * std::sin(i * 0.2f));
  sf_write_float(file, samples.data(), std::ssize(samples));
  sf_close(file);

  Builtin::SetFolder(folder.path());
  const auto clip = Builtin::Load<AudioClip>("loud");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  ASSERT_FLOAT_EQ(clip->length(), 0.5f);
  for (std::size_t i = 1000; i < 7000; ++i) ASSERT_NEAR(clip->samples()[i] / 32768.0f, samples[i], 0.35f) << i;
}

TEST(AudioClip, RefusesWhatHoldsNoSound) {
  for (const std::string& bytes :
       {std::string(), std::string("OggS and no more"), ToneWav(440, 1).substr(0, 30), ToneWav(440, 0)}) {
    EXPECT_THROW(AudioClip{bytes}, DataError);
  }
}

TEST(AudioSource, EndsOnTimeWithoutADeviceAndAtTimeScaleZero) {
  Time::SetTimeScale(0);
  AudioSource& source = NewSource(440, 0.99f);
  source.Play(0.49f);
  // The numbers fit 30 frames a second with the argument of `Play` as a delay: (0.49 + 0.99) * 30
  // = 44.4, so 45 frames. At pitch 2 the clip takes 0.495 s or 15 frames; 5 pass before the pause,
  // which uses up none, and 10 remain.
  EXPECT_EQ(FramesUntilEnd(source), 45);

  source.SetPitch(2);
  source.Play();
  RunFrames(5);
  source.Pause();
  RunFrames(50);
  EXPECT_FALSE(source.isPlaying());
  source.Resume();
  EXPECT_EQ(FramesUntilEnd(source), 10);

  source.SetLoop(true);
  source.Play();
  EXPECT_EQ(FramesUntilEnd(source), 100);
  source.object()->SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

class AudioMix : public testing::Test {
 protected:
  AudioMix() { EXPECT_TRUE(Mixer::OpenLoopback(kToneSampleRate)); }
  ~AudioMix() override { Mixer::Close(); }

  // Member initializers run before the constructor's body, so the listener exists by the time the
  // mixer opens.
  AudioListener& listener = *SceneObject::Create("listener")->AddComponent<AudioListener>();
};

TEST_F(AudioMix, PitchRaisesTheToneAndShortensIt) {
  AudioSource& source = NewSource(440, 1);
  source.SetPitch(2);
  source.Play();
  const Heard heard = Listen(30);
  EXPECT_NEAR(heard.hertz, 880, 8);
  EXPECT_NEAR(heard.seconds, 0.5f, 0.01f);
}

TEST_F(AudioMix, ALoopIsSilentWhilePausedOrWithoutAListenerAndOnceDestroyed) {
  AudioSource& source = NewSource(400, 0.1f);
  source.SetLoop(true);
  source.Play();
  EXPECT_NEAR(Listen(15).seconds, 0.5f, 0.01f);
  source.Pause();
  EXPECT_LT(Listen(15).seconds, 0.05f);
  source.Resume();
  EXPECT_GT(Listen(15).seconds, 0.45f);
  listener.SetEnabled(false);
  EXPECT_LT(Listen(15).seconds, 0.05f);
  listener.SetEnabled(true);
  Destroy(source.object());
  EXPECT_LT(Listen(15).seconds, 0.09f);
}

TEST_F(AudioMix, WithEveryVoiceInUseOnlyASoundThatMattersAsMuchIsHeard) {
  const auto clip = std::make_shared<AudioClip>(ToneWav(440, 0.2f));
  // The silent loops occupy the voices without being heard, so what `Listen` measures comes from
  // the newcomer. A higher number matters less: 101 is turned away, while 100 equals the others
  // and gets a voice.
  for (int i = 0; i < Mixer::kVoiceCount; ++i) Mixer::Start(clip, {.volume = 0, .loop = true, .priority = 100});
  Mixer::Start(clip, {.priority = 101});
  EXPECT_EQ(Listen(3).seconds, 0);
  Mixer::Start(clip, {.priority = 100});
  EXPECT_GT(Listen(3).seconds, 0);
}

TEST(Mixer, LookingForADeviceThatIsNotTherePrintsNothing) {
  setenv("ALSOFT_DRIVERS", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
  unsetenv("ALSOFT_LOGLEVEL");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Mixer::OpenDevice());
  // Shows that the capture was working, so an empty result before it really means silence.
  std::fputs("after", stderr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after");
}

}  // namespace
}  // namespace vostrel
