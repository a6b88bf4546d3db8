#pragma once

#include <string>
#include <string_view>

#include "app/services/game_init_state.h"
#include "engine/loop/routine.h"

namespace vostrel {

/// Brings the client from an empty process to a running game, stage by stage. A stage that throws or sets
/// `InitFailed` ends the start-up and the application.
class GameIniter {
 public:
  Routine DoInit();

 private:
  using Stage = Routine (GameIniter::*)();

  /// Runs a stage, and quits if it fails.
  Routine _RunStage(std::string_view name, Stage stage);
  void _SetInitState(GameInitState state);

  Routine _DoInit_Base();
  Routine _DoInit_UIRoot();
  Routine _DoInit_LaunchUI();
  void _OpenLaunchUI();
  Routine _DoInit_Res();
  Routine _DoInit_Lang();
  Routine _DoInit_Lua();
  Routine _DoInit_3rd();
  Routine _DoInit_UI();
  Routine _DoInit_Logic();
  void _InitMgr();
  Routine _OnInitSucc();

  std::string _esKey;
  GameInitState _gameInitState = GameInitState::NotInit;
};

}  // namespace vostrel
