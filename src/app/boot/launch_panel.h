#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "app/services/game_init_state.h"
#include "core/settings/ini_parser.h"
#include "engine/base/delegate.h"
#include "engine/loop/routine.h"
#include "engine/scene/component.h"

namespace vostrel {

enum class ResUpdateState;
class UIButton;
class UIText;

/// The screen of the start-up, until the scripts close it: a line of tips that follows the stages and the update, and a
/// dialog that asks before a large download or sends the player to the store. Its texts are built in, because the
/// language service starts later.
class LaunchPanel : public Component {
 public:
  /// Throws when the tips line, the dialog box or its button is missing.
  void InitPanel();
  /// Opens the store's page of an application.
  static void JumpMarketShop(std::string_view packageName);

  void Fields(FieldList& fields) override;

  Weak<SceneObject> msgBox;
  Weak<UIButton> okBtn;
  Weak<UIText> tipsText;
  /// These three may be absent.
  Weak<UIText> contentText;
  Weak<UIText> okBtnText;
  Weak<UIText> titleText;

 private:
  void OnEnable() override { _BeginShowTips(); }
  void OnDestroy() override;

  void _LoadTexts();
  std::string _GetText(std::string_view key) const { return _cfgSetting.GetString(_section, key, ""); }

  void _OnInitStateChange(GameInitState state);
  void _OnResStateChanged(ResUpdateState state);
  void _OnDownProgress(int64_t bytesDone, int64_t bytesInAll);
  void _OnConfirmUpdate(int64_t bytes);
  void _OnCloseGameInitPanle();

  void _ShowDialog(std::string_view content, Action onOk);
  void _QueueTip(std::string tip);
  void _BeginShowTips();
  Routine _ShowTips();

  INIParser _cfgSetting;
  std::string _section;
  std::deque<std::string> _tipsQueue;
  bool _isWaitingDestroy = false;
  RoutineHandle _routine;
};

}  // namespace vostrel
