/*
 * Creates the root object, runs the start-up from it and then drives the services in every frame.
 * Waking starts the GameIniter routine, and the component stays disabled until the last stage
 * calls WakeUp. Pauses by the scripts and by the system share one flag and one event, but only
 * those of the scripts change the time scale.
 */
#include "app/boot/game_main.h"

#include <utility>

#include "app/services/camera_mgr.h"
#include "app/services/input_mgr.h"
#include "app/services/sound_mgr.h"
#include "app/services/time_mgr.h"
#include "config/new_conf_weight_unloader.h"
#include "core/log/catch_all.h"
#include "core/log/log.h"
#include "core/time/timer_heap.h"
#include "engine/loop/application.h"
#include "engine/loop/time.h"
#include "events/event_mgr.h"
#include "net/net_mgr.h"
#include "script/lua_mgr.h"
#include "script/lua_utilities.h"
#include "ui/windows/ui_mgr.h"
#include "world/battle/btle_mgr.h"
#include "world/billboard_mgr.h"
#include "world/entity/entity_mgr.h"
#include "world/mini_map_mgr.h"

namespace vostrel {
namespace {

float RealSeconds() { return static_cast<float>(Time::steadyMilliseconds()) / 1000; }

}  // namespace

void GameMain::Entrance() {
  _isGameLaunched = true;
  // The start-up routine has to carry on while the component is disabled, since it is what calls
  // WakeUp.
  Instance().Sleep();
}

void GameMain::OnWake() { StartRoutine(this, _initer.DoInit()); }

void GameMain::WakeUp() {
  CameraMgr::Init();
  InputMgr::Init();
  MiniMapMgr::Init();
  SoundMgr::Init();
  EventMgr::Register<&GameMain::_OnPauseGame>(EventId::PauseGame, this);
  EventMgr::Register<&GameMain::_OnResumeGame>(EventId::ResumeGame, this);
  EventMgr::Register<&GameMain::_OnQuitGame>(EventId::QuitGame, this);
  EventMgr::Register<&GameMain::_OnLogoutGame>(EventId::OnLogoutGame, this);
  // Holds the ticks back for the rest of this frame: woken in frame 120, updates in 120 return at
  // once and those in 121 run.
  _wokenInFrame = Time::frameCount();
  SetEnabled(true);
}

void GameMain::Sleep() { SetEnabled(false); }
void GameMain::Quit() { Application::Quit(); }

bool GameMain::_IsTicking() const { return Time::frameCount() > _wokenInFrame; }

void GameMain::OnUpdate() {
  if (!_IsTicking()) return;
  CatchAll<GameMain>("Update", [] {
    TimeMgr::Update();
    StaticTimerHeap::Update();
    NewConfWeightUnloader::Update(RealSeconds());
  });
}

void GameMain::OnLateUpdate() {
  if (!_IsTicking()) return;
  // One guard surrounds the whole group, so a throw from one service skips those after it in this
  // frame.
  CatchAll<GameMain>("LateUpdate", [] {
    NetMgr::Update();
    InputMgr::Update();
    EntityMgr::Instance().Update(Time::deltaTime());
    BtleMgr::Update(Time::deltaTime());
    LuaOptimizeTimer::Tick();
    UIMgr::Update();
    CameraMgr::Update(Time::deltaTime());
    BillboardMgr::Update();
  });
}

void GameMain::_SetPause(bool isPause) {
  if (std::exchange(_isPause, isPause) != isPause) EventMgr::Notify(EventId::OnGamePause, isPause);
}

void GameMain::_OnPauseGame() {
  if (std::exchange(_isPausedByScript, true)) return;
  _SetPause(true);
  // A subscriber may have resumed the game already.
  if (!_isPausedByScript) return;
  // Reached even if the application was already in the background. _SetPause then sends no event,
  // but time must still stop.
  Time::SetTimeScale(0);
  TimeMgr::OnPause();
}

void GameMain::_OnResumeGame() {
  if (!std::exchange(_isPausedByScript, false)) return;
  _SetPause(false);
  // A subscriber may have paused again during the event, and restoring the time scale now would
  // undo that pause.
  if (_isPausedByScript) return;
  Time::SetTimeScale(1);
  TimeMgr::OnResume();
}

void GameMain::OnApplicationPause(bool paused) {
  if (paused == _isPause) return;
  // Leaves the time scale and the scripts' flag alone. Returning from the background during a
  // script pause clears _isPause, yet time stands still until the scripts resume.
  _SetPause(paused);
  Log::Info<GameMain>("OnApplicationPause：PauseStatus {0} => {1}, realtimeSinceStartup:{2}", !paused, paused,
                      RealSeconds());
}

void GameMain::OnApplicationQuit() {
  CatchAll<GameMain>("OnApplicationQuit", [] {
    Log::Info("OnApplicationQuit!");
    LuaMgr::Instance().Dispose();
    NetMgr::Quit();
  });
}

}  // namespace vostrel
