#pragma once

namespace vostrel {

/// The start-up's progress, raised as event 1 on every change. The numbers do not follow the order of the stages.
enum class GameInitState {
  NotInit,
  InitFailed,
  InitBase,
  InitLaunchUI,
  InitRes,
  InitLua,
  InitNet,
  InitLang,
  InitUI,
  InitLogic,
  Init3rd,
  InitSucc,
};

}  // namespace vostrel
