/*
 * Plays generated tones through the sound manager and measures what a loopback mixer receives, or
 * counts the sources that play. The timer heap is hooked into the frame, so timed steps such as a
 * delayed start follow the fixed clock. An instance that has ended, was stopped or found no clip
 * goes back to the manager, which hands it out again under the same id.
 */
#include <gtest/gtest.h>

#include "app/services/sound_fx.h"
#include "app/services/sound_mgr.h"
#include "app/services/time_mgr.h"
#include "config/tables/scene_tables.h"
#include "config/tables/settings_tables.h"
#include "core/settings/game_prefs.h"
#include "core/time/timer_heap.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "support/tone.h"

namespace vostrel {
namespace {

// Real ids start at 1, as PlaySound refuses 0 without a log entry.
enum SoundId { kBeep = 1, kLateBeep, kMusic, kMissing };

class Sounds : public testing::Test {
 protected:
  Sounds() {
    Time::UseFixedClock();
    TimeMgr::Init();
    AddFrameHook(FramePhase::Animation, &StaticTimerHeap::Update);
    EXPECT_TRUE(Mixer::OpenLoopback(kToneSampleRate));
    InstallBundles(package,
                   {{"Sound.bundle/beep.wav", ToneWav(600, 0.5f)}, {"Sound.bundle/hum.wav", ToneWav(200, 0.1f)}});
    SetRows<SoundCfgMgr>(package, {{kBeep, "Sound", "beep"},
                                   {.id = kLateBeep, .assetPath = "Sound", .assetName = "beep", .delayTime = 300},
                                   {kMusic, "Sound", "hum", true, true},
                                   {kMissing, "Sound", "nothing"}});
    SetRows<GameSetCfgMgr>(package, {{1, "sound", 1}, {2, "music", 0.5f}});
  }
  ~Sounds() override { Mixer::Close(); }

  static int PlayingCount() {
    int count = 0;
    for (auto* source : SceneObject::FindActive("Sounds")->GetComponentsInChildren<AudioSource>()) {
      count += source->isPlaying();
    }
    return count;
  }

  TestPackage package;
};

TEST_F(Sounds, AToneIsHeardAfterItsDelayAtTheStoredVolume) {
  // The stored volume wins over the 1 in the settings table, and has to be in place before Init.
  SaveHelper::Set("sound", 0.25f);
  SoundMgr::Init();
  SoundMgr::PlaySound(kLateBeep, false);
  const Heard quiet = Listen(30);
  EXPECT_NEAR(quiet.hertz, 600, 6);
  EXPECT_NEAR(quiet.start, 0.3f, 0.01f);
  EXPECT_NEAR(quiet.seconds, 0.5f, 0.01f);

  SoundMgr::SetSoundVolume(1);
  // Fitting the 0.5 s clip into 0.25 s doubles its speed, and with it the pitch, from 600 to 1200
  // Hz.
  SoundMgr::PlaySound(kBeep, 0.25f, false);
  const Heard hurried = Listen(30);
  EXPECT_NEAR(hurried.hertz, 1200, 12);
  EXPECT_NEAR(quiet.peak / hurried.peak, 0.25f, 0.01f);
}

TEST_F(Sounds, MusicLoopsUntilStoppedAndFollowsItsVolumeWhileSoundsAreOff) {
  SoundMgr::Init();
  SoundMgr::SetSoundVolume(0);
  EXPECT_EQ(SoundMgr::PlaySound(kBeep, false), -1);
  const int music = SoundMgr::PlaySound(kMusic, false);
  const float byDefault = Listen(30).peak;
  SoundMgr::SetMusicVolume(1);
  EXPECT_NEAR(byDefault / Listen(30).peak, 0.5f, 0.01f);
  SoundMgr::StopSound(music);
  EXPECT_LT(Listen(30).seconds, 0.05f);
}

TEST_F(Sounds, AFinishedInstanceIsUsedAgainUnderItsOldId) {
  Mixer::Close();
  SoundMgr::Init();
  const int first = SoundMgr::PlaySound(kBeep, false);
  const int second = SoundMgr::PlaySoundAtPos(kBeep, {1, 2, 3}, false);
  EXPECT_NE(first, second);
  EXPECT_FALSE(SoundMgr::_CheckPlay(kBeep));
  // This point is 2 units from the playing sound and is refused; the next, about 2.24 units away,
  // is accepted.
  EXPECT_FALSE(SoundMgr::_CheckPlay(kBeep, {1, 0, 3}));
  EXPECT_TRUE(SoundMgr::_CheckPlay(kBeep, {1, 0, 4}));
  // The clip lasts 0.5 s, so both instances have ended and the next play needs no new object.
  RunSeconds(0.6f);
  const std::size_t objects = SceneObject::count();
  EXPECT_EQ(SoundMgr::PlaySound(kBeep, true), first);
  EXPECT_EQ(PlayingCount(), 1);
  EXPECT_EQ(SceneObject::count(), objects);
  SoundMgr::StopSound(first);
  EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(Sounds, PlaysThatWaitForOneClipStartTogetherUnlessStopped) {
  SoundMgr::Init();
  const int stopped = SoundMgr::PlaySound(kMusic, true);
  SoundMgr::PlaySound(kMusic, true);
  SoundMgr::PlaySound(kMusic, true);
  // The clip has not arrived yet, so the stop has to cancel a play that is still waiting, without
  // touching the other two.
  SoundMgr::StopSound(stopped);
  EXPECT_EQ(PlayingCount(), 0);
  ASSERT_TRUE(RunFramesUntil([] { return PlayingCount() > 0; }));
  EXPECT_EQ(PlayingCount(), 2);
  EXPECT_EQ(SoundMgr::PlaySound(kMusic, true), stopped);
}

TEST_F(Sounds, AMissingSettingsRowGivesFullVolume) {
  SetRows<GameSetCfgMgr>(package, {});
  SoundMgr::Init();
  SoundMgr::PlaySound(kBeep, false);
  EXPECT_EQ(SceneObject::FindActive("audio")->GetComponent<AudioSource>()->volume(), 1);
}

TEST_F(Sounds, BadIdsAreRefusedAndAMissingClipFreesItsInstance) {
  SoundMgr::Init();
  const LogCapture log;
  EXPECT_EQ(SoundMgr::PlaySound(0, false), -1);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(SoundMgr::PlaySound(99, false), -1);
  EXPECT_EQ(log.Count("[SoundMgr] Sound id is error:99"), 1);

  // A play without a clip still returns a valid id, but its instance is free at once, so the next
  // play gets it. A play passed true gives it back within the second of frames that follows.
  const int id = SoundMgr::PlaySound(kMissing, false);
  EXPECT_GT(id, 0);
  EXPECT_EQ(SoundMgr::PlaySound(kMissing, true), id);
  RunSeconds(1);
  EXPECT_EQ(SoundMgr::PlaySound(kMissing, true), id);
}

TEST_F(Sounds, APlayResumedLongAfterItsLengthStillEnds) {
  SoundFx fx(0, 1, kBeep);
  fx.SetSoundAgent(SoundAgent::Create("", "", std::make_shared<AudioClip>(ToneWav(600, 0.5f)), nullptr));
  fx.Play();
  fx.Pause();
  // The pause is four times the clip's length and must not count: 0.4 s after the resume the sound
  // is still in use, and 0.6 s is past its 0.5 s.
  RunSeconds(2);
  fx.Resume();
  RunSeconds(0.4f);
  EXPECT_TRUE(fx.isUsed());
  RunSeconds(0.2f);
  EXPECT_FALSE(fx.isUsed());
}

}  // namespace
}  // namespace vostrel
