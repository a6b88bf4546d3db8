/*
 * Shows the player how the start-up goes, through short tips, download progress and a message box.
 * Events from the stages and callbacks from ResMonitor become texts, looked up by the name of the
 * state. Tips pass through a queue that one routine empties at a steady pace, while progress
 * writes to the same label directly. A request to close waits for the tips still queued.
 */
#include "app/boot/launch_panel.h"

#include <stdexcept>
#include <utility>

#include "app/boot/game_main.h"
#include "app/services/multi_lang_mgr.h"
#include "core/env/env.h"
#include "core/log/log.h"
#include "core/scene/scene_object_ext.h"
#include "engine/assets/builtin.h"
#include "engine/host/url_opener.h"
#include "engine/scene/fields.h"
#include "events/event_mgr.h"
#include "res/update/res_monitor.h"
#include "ui/widgets/ui_button.h"
#include "ui/widgets/ui_text.h"

namespace vostrel {
namespace {

const ComponentRegistration<LaunchPanel> kRegistration{"LaunchPanel"};

constexpr float kTipSeconds = 0.2f;
/// An update up to this size is taken without asking.
constexpr float kSilentKilobytes = 100;

// The reference is weak, so a label that is unset or already destroyed is skipped.
void Show(const Weak<UIText>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// Keeps the unreserved characters of a URL and writes every other byte as a percent sign and two
// hex digits: a space becomes %20, and a two-byte UTF-8 letter becomes two such groups.
std::string PercentEncoded(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    const bool isAlphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool isUnreserved = isAlphanumeric || c == '-' || c == '.' || c == '_' || c == '~';
    // The cast keeps bytes above 127 from turning negative where char is signed.
    encoded += isUnreserved ? std::string(1, c) : Format("%{0:X2}", static_cast<uint8_t>(c));
  }
  return encoded;
}

void GoToStoreAndQuit() {
  LaunchPanel::JumpMarketShop(ResMonitor::Instance().packageName());
  GameMain::Instance().Quit();
}

}  // namespace

void LaunchPanel::InitPanel() {
  // Checked first, so that a badly wired template fails the launch stage before anything is
  // subscribed. The other labels may be absent.
  if (!tipsText || !msgBox || !okBtn) throw std::runtime_error("The launch panel needs tipsText, msgBox and okBtn.");
  _LoadTexts();
  Show(tipsText, _GetText("StartUp"));
  Show(okBtnText, _GetText("OKText"));
  Show(titleText, _GetText("Title"));

  EventMgr::Register<&LaunchPanel::_OnInitStateChange>(EventId::CS_InitStateChange, this);
  EventMgr::Register<&LaunchPanel::_OnCloseGameInitPanle>(EventId::CloseGameLoading, this);
  ResMonitor& monitor = ResMonitor::Instance();
  monitor.OnResStateChanged({this, &LaunchPanel::_OnResStateChanged});
  monitor.OnDownProgress = {this, &LaunchPanel::_OnDownProgress};
  monitor.OnShowUpdateConfirmDialog({this, &LaunchPanel::_OnConfirmUpdate});
}

void LaunchPanel::JumpMarketShop(std::string_view packageName) {
  OpenInSystem("market://details?id=" + PercentEncoded(packageName));
}

void LaunchPanel::Fields(FieldList& fields) {
  fields("msgBox", msgBox);
  fields("okBtn", okBtn);
  fields("contentText", contentText);
  fields("okBtnText", okBtnText);
  fields("titleText", titleText);
  fields("tipsText", tipsText);
}

void LaunchPanel::OnDestroy() {
  EventMgr::UnRegister<&LaunchPanel::_OnInitStateChange>(EventId::CS_InitStateChange, this);
  EventMgr::UnRegister<&LaunchPanel::_OnCloseGameInitPanle>(EventId::CloseGameLoading, this);
  EventMgr::Notify(EventId::OnLaunchUIClosed);
}

void LaunchPanel::_LoadTexts() {
  const std::optional<std::string> texts = Builtin::ReadBytes(Env::Require().LaunchText);
  // Missing texts are logged but do not stop the start-up.
  if (!texts) return Log::Err<LaunchPanel>("Launch TextCfg is load failed!");
  _cfgSetting.Parse("LaunchText", *texts);
  _section = Format("{0}", MultiLangMgr::GetCurLangType());
  Log::Dbg<LaunchPanel>("LaunchText Section:{0}", _section);
}

// The state's name is the key of its text, so renaming a state means renaming its key. _QueueTip
// drops an empty text.
void LaunchPanel::_OnInitStateChange(GameInitState state) { _QueueTip(_GetText(EnumName(state))); }

void LaunchPanel::_OnResStateChanged(ResUpdateState state) {
  std::string tip = _GetText(EnumName(state));
  if (state == ResUpdateState::Res_ForceUpdate) {
    // The start-up ends at this state, so the dialog's button is what leads the player on, to the
    // store and out of the application.
    _ShowDialog(_GetText("DownLoadAgainDesc"), &GoToStoreAndQuit);
    // Only a real text is coloured. The tags alone would make an empty tip pass _QueueTip and
    // blank the label for a turn.
    if (!tip.empty()) tip = Format("<color=red>{0}</color>", tip);
  }
  _QueueTip(std::move(tip));
}

void LaunchPanel::_OnDownProgress(int64_t bytesDone, int64_t bytesInAll) {
  // Gives 0 while the total is still 0. The sum is done in floats, so 512 of 2048 bytes give 25
  // and not a truncated quotient.
  const float percent = DivideOrZero(static_cast<float>(bytesDone) * 100, static_cast<float>(bytesInAll));
  Show(tipsText, Format(_GetText("DownProgres"), percent));
}

void LaunchPanel::_OnConfirmUpdate(int64_t bytes) {
  const float kilobytes = static_cast<float>(bytes) / 1024;
  // The limit is inclusive: 102400 bytes are exactly 100 KB and resume at once, while one byte
  // more brings up the dialog.
  if (kilobytes <= kSilentKilobytes) return ResMonitor::Instance().ResumeUpdateRes();
  const std::string format = _GetText("DownLoadResDesc");
  const Action resume{this, [this] {
                        ResMonitor::Instance().ResumeUpdateRes();
                        SceneObjectExt::SetVisible(msgBox.get(), false);
                      }};
  // The unit changes at 1024 KB: 512000 bytes are shown as 500 with KB, and 1572864 bytes as 1.5
  // with MB.
  _ShowDialog(kilobytes >= 1024 ? Format(format, kilobytes / 1024, "MB") : Format(format, kilobytes, "KB"), resume);
}

void LaunchPanel::_OnCloseGameInitPanle() {
  // A tip leaves the queue as soon as it is shown, so an empty queue closes the panel at once,
  // even while the last tip is on display.
  if (_tipsQueue.empty()) {
    Destroy(object());
  } else {
    _isWaitingDestroy = true;
  }
}

void LaunchPanel::_ShowDialog(std::string_view content, Action onOk) {
  Show(contentText, content);
  if (okBtn) okBtn->AddListener(std::move(onOk));
  SceneObjectExt::SetVisible(msgBox.get(), true);
}

void LaunchPanel::_QueueTip(std::string tip) {
  if (tip.empty()) return;
  _tipsQueue.push_back(std::move(tip));
  _BeginShowTips();
}

void LaunchPanel::_BeginShowTips() {
  // One routine serves the whole queue, and a tip added while it runs is picked up by its loop.
  // With the object inactive, tips stay queued until a later call.
  if (!_routine && object()->activeInHierarchy() && !_tipsQueue.empty()) _routine = StartRoutine(this, _ShowTips());
}

Routine LaunchPanel::_ShowTips() {
  while (!_tipsQueue.empty()) {
    Show(tipsText, _tipsQueue.front());
    _tipsQueue.pop_front();
    co_await Seconds{kTipSeconds};
  }
  // Carries out a close request that came while tips were still queued.
  if (_isWaitingDestroy) Destroy(object());
}

}  // namespace vostrel
