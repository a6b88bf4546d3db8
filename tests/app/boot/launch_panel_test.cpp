/*
 * Builds a launch panel by hand from scene objects and a text file, sends it the events and
 * progress of a start-up, and reads back its tip and dialog. Open puts the texts into the package
 * before InitPanel runs. Most tests notify the panel directly, while the parameterised one runs
 * ResHelper::InitRes against a development server to see which updates stop for an answer. Queued
 * tips and closing advance only with the frames a test runs.
 */
#include "app/boot/launch_panel.h"

#include <gmock/gmock.h>

#include "app/services/multi_lang_mgr.h"
#include "core/settings/game_prefs.h"
#include "core/text/file_utility.h"
#include "events/event_mgr.h"
#include "res/update/res_helper.h"
#include "res/update/res_monitor.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_package.h"
#include "ui/widgets/ui_button.h"
#include "ui/widgets/ui_text.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Launch : public testing::Test {
 protected:
  Launch() {
    EventMgr::Register(EventId::OnLaunchUIClosed, [this] { ++closings; });
  }

  void Open(std::string_view texts) {
    // Empty texts leave the file out of the package, which is how the last test gets its load
    // error.
    if (!texts.empty()) package.SetBuiltin("Internal/Launch/TextCfg.txt", texts);
    panel = SceneObject::CreateRect("Panel")->AddComponent<LaunchPanel>();
    panel->tipsText = SceneObject::CreateRect("Tips", panel->transform())->AddComponent<UIText>();
    panel->msgBox = SceneObject::CreateRect("Dialog", panel->transform());
    panel->okBtn = panel->msgBox->AddComponent<UIButton>();
    panel->contentText = panel->msgBox->AddComponent<UIText>();
    panel->msgBox->SetActive(false);
    panel->InitPanel();
  }

  const std::string& tip() const { return panel->tipsText->text(); }
  static void Enter(GameInitState state) { EventMgr::Notify(EventId::CS_InitStateChange, state); }

  TestPackage package;
  Weak<LaunchPanel> panel;
  int closings = 0;
};

TEST_F(Launch, WaitingTipsAreShownInTurnBeforeThePanelCloses) {
  GamePrefs::Set(MultiLangMgr::LANG_FIELD, static_cast<int>(LangType::Chinese));
  Open("[English]\nStartUp = wrong\n[Chinese]\nStartUp = 启动\nInitRes = 一\nInitLua = 二\nInitSucc = 三\n");
  EXPECT_EQ(tip(), "启动");
  using enum GameInitState;
  // InitLang has no line in the texts above, so these four states yield just three tips.
  for (const GameInitState state : {InitRes, InitLang, InitLua, InitSucc}) Enter(state);
  EventMgr::Notify(EventId::CloseGameLoading);
  RunFrames(3);
  // The request to close is already in, yet the panel stays until each tip has had its step of 0.2
  // seconds.
  for (const std::string_view expected : {"一", "二", "三"}) {
    EXPECT_EQ(closings, 0);
    ASSERT_EQ(tip(), expected);
    RunSeconds(0.2f);
  }
  EXPECT_FALSE(panel);
  EXPECT_EQ(closings, 1);
}

TEST_F(Launch, ProgressIsShownAtOnceAndAnEmptyUpdateIsAtZero) {
  Open("[English]\nDownProgres = {0:F1}%\n");
  ResMonitor::Instance().OnDownProgress(1, 8);
  EXPECT_EQ(tip(), "12.5%");
  // 0 of 0 has no quotient, so it is expected to read as 0.0%.
  ResMonitor::Instance().OnDownProgress(0, 0);
  EXPECT_EQ(tip(), "0.0%");
}

struct Offer {
  int bytes;
  int flags;
  /// Empty for no dialog.
  std::string question;
  std::string tip;
};

void PrintTo(const Offer& offer, std::ostream* out) { *out << offer.bytes; }

class LaunchUpdate : public Launch, public testing::WithParamInterface<Offer> {};

TEST_P(LaunchUpdate, AsksOnlyWhereThePlayerHasAChoice) {
  const auto& [bytes, flags, question, lastTip] = GetParam();
  const DevServer server;
  std::string list =
      Format(R"([{{"version": 1, "resCode": 3, "resName": "a.zip", "fileSize": {0}, "resFlag": {1}}}])", bytes, flags);
  FileUtility::EncodeBuffer(list);
  server.root().Write("r/Android/Release/res_list.json", list);
  package.SetScrambled("builtin/VersionTag.txt",
                       Format(R"({{"version": 1, "httpsAddress": "{0}", "resDir": "r"}})", server.address()));
  Open(
      "[English]\nDownLoadResDesc = {0:F1} {1}\nDownLoadAgainDesc = store\n"
      "Res_WaitConfirm = waiting\nRes_DownLoad = loading\nRes_ForceUpdate = old\n");

  // A start that asks would wait for a tap nobody gives, so the test runs until the last tip
  // appears, not until the routine ends.
  StartRoutine(panel.get(), ResHelper::InitRes());
  ASSERT_TRUE(RunFramesUntil([&] { return tip() == lastTip; })) << tip();
  EXPECT_EQ(panel->msgBox->activeSelf(), !question.empty());
  EXPECT_EQ(panel->contentText->text(), question);
}

// The limit is 100 * 1024 = 102,400 bytes: that much loads without a question, and one byte more
// asks, still shown as 100.0 KB after rounding. Flag 4 sends even a single byte to the store. Test
// names come from the byte count, as in Of102400Bytes, so no two rows may share one.
INSTANTIATE_TEST_SUITE_P(, LaunchUpdate,
                         testing::Values(Offer{102'400, 0, "", "loading"}, Offer{102'401, 0, "100.0 KB", "waiting"},
                                         Offer{1'048'576, 0, "1.0 MB", "waiting"},
                                         Offer{1, 4, "store", "<color=red>old</color>"}),
                         [](const auto& offer) { return Format("Of{0}Bytes", offer.param.bytes); });

TEST_F(Launch, WithoutTextsItStaysEmptyAndStillCloses) {
  const LogCapture log;
  Open("");
  Enter(GameInitState::InitRes);
  ResMonitor::Instance().OnDownProgress(1, 2);
  EXPECT_EQ(tip(), "");
  EventMgr::Notify(EventId::CloseGameLoading);
  RunFrames();
  EXPECT_EQ(closings, 1);
  // Exactly one error is expected: the state and the progress that find no text add none.
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("[LaunchPanel] Launch TextCfg is load failed!")));
}

}  // namespace
}  // namespace vostrel
