// The clocks, the language, the device checks, the frame probes and the SDK managers.

#include <gmock/gmock.h>

#include "app/services/device_check.h"
#include "app/services/frame_probes.h"
#include "app/services/multi_lang_mgr.h"
#include "app/services/sdk_mgr.h"
#include "app/services/time_mgr.h"
#include "core/settings/game_prefs.h"
#include "core/time/timer_heap.h"
#include "engine/canvas/text/game_text.h"
#include "engine/host/java_bridge.h"
#include "engine/render/screen.h"
#include "events/event_mgr.h"
#include "net/ping_helper.h"
#include "res/load/res_mgr.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_package.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

class ServerClock : public testing::Test {
 protected:
  ServerClock() {
    Time::UseFixedClock();
    TimeMgr::Init();
    // The event carries the second as a double, which is exact for whole numbers up to 2^53, the
    // largest value checked below.
    EventMgr::Register(EventId::CS_OnSyncServerTime,
                       [this](double second, int zone) { syncs.emplace_back(static_cast<int64_t>(second), zone); });
    EventMgr::Register(EventId::CS_HeartbeatTimeout, [this] { ++timeOuts; });
  }

  // Each step moves the engine's clock, then TimeMgr, then the timers, so a timer sees the time of
  // its own frame. Thirty steps make one second.
  static void Pass(int frames) {
    while (frames-- > 0) {
      RunFrames();
      TimeMgr::Update();
      StaticTimerHeap::Update();
    }
  }

  LogCapture log;
  std::vector<std::pair<int64_t, int>> syncs;
  int timeOuts = 0;
};

TEST_F(ServerClock, RunsThroughAPauseAndSkipsAResponseWithinASecondOfTheLast) {
  // The zone keeps its low 32 bits, so 2^32 + 8 arrives as 8, and the absent zone in the next
  // response leaves that 8 in place.
  TimeMgr::_OnSysHeartBeat(2'000'000'000, (int64_t{1} << 32) + 8);
  TimeMgr::OnPause();
  Pass(30);
  TimeMgr::_OnSysHeartBeat(2'000'000'001, std::nullopt);
  // The clock gets here by itself: a response sets it 50 ms ahead of its second, and 30 paused
  // frames add 1000 ms. The second response is only one second from the first, so it is not
  // applied, and its sync event repeats the old second.
  EXPECT_EQ(TimeMgr::serverMillisecond(), 2'000'000'001'050);
  TimeMgr::_OnSysHeartBeat(1'999'999'998, -3);
  EXPECT_EQ(TimeMgr::serverSecond(), 1'999'999'998);
  EXPECT_THAT(syncs,
              ElementsAre(std::pair(2'000'000'000, 8), std::pair(2'000'000'000, 8), std::pair(1'999'999'998, -3)));
}

TEST_F(ServerClock, KeepsSecondsPast2038) {
  // The first value is one past the largest signed 32-bit number, the second would fall to
  // 2,000,000,000 if cut to 32 bits, and the third is held at 2^53.
  const std::pair<int64_t, int64_t> cases[] = {
      {2'147'483'648, 2'147'483'648},
      {(int64_t{1} << 32) + 2'000'000'000, 6'294'967'296},
      {INT64_MAX, int64_t{1} << 53},
  };
  for (const auto& [tick, second] : cases) {
    // After a logout the next response is applied whatever its distance from the last, so no case
    // depends on the one before it.
    TimeMgr::OnLogoutGame(0);
    syncs.clear();
    TimeMgr::_OnSysHeartBeat(tick, 0);
    EXPECT_EQ(TimeMgr::serverSecond(), second) << tick;
    EXPECT_EQ(TimeMgr::serverMillisecond(), second * 1000 + 50) << tick;
    EXPECT_THAT(syncs, ElementsAre(std::pair(second, 0))) << tick;
  }
}

TEST_F(ServerClock, ALogoutFreezesItAndTheNextResponseIsApplied) {
  TimeMgr::_OnSysHeartBeat(100, 0);
  TimeMgr::OnLogoutGame(0);
  // These 15 seconds outlast the 13 after which an unanswered heartbeat times out. The response
  // that follows is one second on from 100 and would be skipped without the logout.
  Pass(450);
  EXPECT_EQ(TimeMgr::serverMillisecond(), 100'050);
  EXPECT_EQ(timeOuts, 0);
  TimeMgr::_OnSysHeartBeat(101, 0);
  EXPECT_EQ(TimeMgr::serverSecond(), 101);
}

// Each response starts the ten-second wait for the next request anew. A wait left over from the
// first three would end 150 frames after the log is cleared and show up as a failed send within
// the 295. The one that is due ends at 300, inside the final 10.
TEST_F(ServerClock, ExtraHeartbeatsLeaveOneChainAndOneTimeOut) {
  for (int i = 0; i < 3; ++i) TimeMgr::_SendHeartBeatReq();
  for (int i = 0; i < 3; ++i) TimeMgr::_OnSysHeartBeat(100, 0);
  Pass(150);
  TimeMgr::_SendHeartBeatReq();
  TimeMgr::_OnSysHeartBeat(105, 0);
  log.Clear();
  Pass(295);
  EXPECT_THAT(log.errors(), testing::IsEmpty());
  Pass(10);
  EXPECT_EQ(log.Count("Failed to send messages"), 1);
}

TEST_F(ServerClock, AnUnansweredHeartbeatTimesOutOnce) {
  TimeMgr::_SendHeartBeatReq();
  TimeMgr::_OnSysHeartBeat(100, 0);
  // The next request goes out 300 frames after the response and waits 90 more for its answer, so
  // the time-out falls at 390, between the two checks.
  Pass(385);
  EXPECT_EQ(timeOuts, 0);
  Pass(10);
  EXPECT_EQ(timeOuts, 1);
  Pass(600);
  EXPECT_EQ(log.Count("Network heartbeat Timeout ..."), 1);
}

// In the mapping, a value that begins with @= replaces the path and keeps the name, while a bare
// value replaces the name. The text row holds, after its flag digit 0, the id, the Chinese text
// and the English one.
class Language : public testing::Test {
 protected:
  Language() {
    package.SetData("Setting/Lang/cfg", "[Chinese]\nsuffix=__cn_\nBigWidth=2.5\n[Arabic]\nsuffix=cn\n");
    package.SetData("Setting/Lang/rescnmapping", "[P]\nmoved=@=Q\nrenamed=M\n");
    package.SetData("Cfg/Text", "id\n0hi\t你好\tHello\n");
  }

  TestPackage package;
  LogCapture log;
};

TEST_F(Language, TranslatesAndRelocates) {
  GamePrefs::Set(MultiLangMgr::LANG_FIELD, 1);
  EXPECT_EQ(MultiLangMgr::GetTextId("hi"), "");
  MultiLangMgr::Init();
  EXPECT_EQ(MultiLangMgr::GetTextId("hi") + MultiLangMgr::GetTextId("none"), "你好");
  EXPECT_EQ(MultiLangMgr::GetCurrentLangSetVal<float>("BigWidth"), 2.5f);
  EXPECT_EQ(MultiLangMgr::GetCurrentLangSetVal<float>("MiddleWidth"), 0);

  for (const auto& [path, name, mapped, exists] : {
           std::tuple{"P", "moved", "Q/moved", true},
           std::tuple{"P", "renamed", "P/M", false},
           std::tuple{"P", "other", "P/other", false},
           std::tuple{"", "moved", "/moved", false},
       }) {
    std::string runtimePath = path, runtimeName = name;
    // The same strings are passed as input and output, so both names must be read before either is
    // written.
    MultiLangMgr::GetRunTimeAsset(runtimePath, runtimeName, runtimePath, runtimeName);
    EXPECT_EQ(runtimePath + "/" + runtimeName, mapped);
    ResMgr::GetRunTimeRes(path, name, runtimePath, runtimeName);
    EXPECT_EQ(runtimePath + "/" + runtimeName, mapped);
    // Only the entry with a new path counts as existing; a renamed one does not.
    EXPECT_EQ(MultiLangMgr::IsAssetExist(path, name), exists) << name;
  }
}

TEST_F(Language, ArabicReadsTheEnglishTexts) {
  GamePrefs::Set(MultiLangMgr::LANG_FIELD, 3);
  MultiLangMgr::Init();
  EXPECT_EQ(MultiLangMgr::GetTextId("hi"), "Hello");
}

TEST(DeviceChecks, TheKitAnswersFromTheRealMachine) {
  EXPECT_NE(AndroidUtils::GetCPU(), "");
  EXPECT_GT(AndroidUtils::GetTotalUssMemory(), 0);
  EXPECT_GT(AndroidUtils::GetTotalPssMemory(), 0);
  EXPECT_THAT(AndroidUtils::GetAvailMemory(),
              testing::AllOf(testing::Gt(0), testing::Le(AndroidUtils::GetTotalMemory())));
}

TEST(DeviceChecks, ANarrowScreenOrLittleFreeMemoryFails) {
  // SetCurrent is not undone at the end, so static storage keeps the bridge alive beyond the test.
  static struct : JavaBridge {
    JavaValue CallStatic(std::string_view, std::string_view, JavaArguments) override { return available; }
    void AttachCurrentThread() override {}
    void DetachCurrentThread() override {}
    float available = 301;
  } kit;
  JavaBridge::SetCurrent(kit);
  const LogCapture log;
  Screen::SetSize(799, 480);
  EXPECT_FALSE(DeviceCheck::CheckCurrentDevice());
  Screen::SetSize(800, 480);
  EXPECT_TRUE(DeviceCheck::CheckCurrentDevice());
  kit.available = 300.9f;
  EXPECT_FALSE(DeviceCheck::CheckCurrentDevice());
  EXPECT_THAT(log.errors(), ElementsAre("当前设备硬件过低", "当前可用内存过低"));
}

struct ShownText : GameText {
  void SetText(std::string_view text) override { shown = text; }
  std::string shown;
};

/// Runs frames that last `seconds` of scaled time each.
void RunFramesOf(float seconds, int count, const Action& afterEach) {
  // A fixed frame lasts 1 / rate seconds before scaling: at a rate of 30, frames of 0.5 s need a
  // scale of 15. The scale stays in force after the return.
  Time::SetTimeScale(seconds * Time::kFixedClockRate);
  while (count-- > 0) {
    RunFrames();
    afterEach();
  }
}

TEST(FrameProbes, TheFrameRateIsShownInItsColour) {
  ShownText text;
  for (const auto& [fps, shown] :
       {std::pair{20, "00ff00>20"}, {19, "ffff00>19"}, {9, "ff0000>9"}, {250, "00ff00>250"}}) {
    FPSStatsistics probe;
    probe.textFps = &text;
    // Rounded frame times can add up to just under a second after fps frames, so one more
    // completes it.
    RunFramesOf(1.0f / static_cast<float>(fps), fps + 1, [&] { probe.Update(); });
    EXPECT_EQ(text.shown, "<color=#" + std::string(shown) + " FPS</color>");
  }
}

TEST(FrameProbes, AFrameAcrossTheSecondsEndIsShared) {
  FpsSample& sample = FpsSample::Instance();
  const Action take{&sample, &FpsSample::Sample};
  RunFramesOf(0.5f, 2, take);
  EXPECT_EQ(sample.lastFps(), 2);
  RunFramesOf(0.75f, 1, take);
  RunFramesOf(1.5f, 1, take);
  // Of the 1.5 s frame, 0.25 s completes the second that the 0.75 s frame began, so it adds 0.25 /
  // 1.5, about 0.17 of a frame.
  EXPECT_NEAR(sample.lastFps(), 1 + 0.25 / 1.5, 1e-4);
}

TEST(FrameProbes, MemoryAndPingAreShownOnceASecond) {
  ShownText text;
  DebugStatsistics probe;
  probe.textDebug = &text;
  PingHelper::SetLatency(42);
  probe.Update(0.6f);
  EXPECT_EQ(text.shown, "");
  probe.Update(0.4f);
  EXPECT_THAT(text.shown, testing::EndsWith("M</size></color>\n<color=#CD7522>Ping:<size=30>42</size></color>"));
}

TEST(OutsideSdks, EventsStayStoredWhenTheSdkFailsToStart) {
  static struct : FacebookSdk {
    bool isInitialized() const override { return isReady; }
    // Completion while isReady is still false is how a failed start looks to the manager.
    void Init(Action onComplete, Delegate<void(bool)>) override { onComplete(); }
    void ActivateApp() override {}
    void LogAppEvent(std::string_view name, const std::optional<AppEventParameters>&) override { sent += name; }
    bool isReady = false;
    std::string sent;
  } sdk;
  FacebookSdk::SetCurrent(sdk);
  const LogCapture log;
  SdkMgr::FacebookLogEvent("a", "key", "value");
  FacebookMgr::Instance().Init();
  SdkMgr::FacebookLogEvent("b", "key", std::nullopt);
  EXPECT_THAT(log.errors(), ElementsAre("[GameIniter] Failed to initialize the Facebook SDK"));
  EXPECT_EQ(sdk.sent, "");
  sdk.isReady = true;
  FacebookMgr::Instance().TrackStoredEvent();
  // The event stored last is sent first.
  EXPECT_EQ(sdk.sent, "ba");
}

}  // namespace
}  // namespace vostrel
