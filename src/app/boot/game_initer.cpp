/*
 * Runs the start-up as a chain of coroutine stages, each awaited before the next begins. A stage
 * fails by throwing or by setting InitFailed; _RunStage folds both into the shared state, and
 * DoInit reads that state to stop. Changes of state are broadcast as events, which the launch
 * panel shows as tips once it is open. The resource stage can also end the chain without a
 * failure, when the player needs a new package.
 */
#include "app/boot/game_initer.h"

#include <utility>

#include "app/boot/game_main.h"
#include "app/boot/launch_panel.h"
#include "app/services/game_settings.h"
#include "app/services/multi_lang_mgr.h"
#include "app/services/sdk_mgr.h"
#include "app/services/time_mgr.h"
#include "app/services/user_mgr.h"
#include "config/tables/scene_tables.h"
#include "core/env/env.h"
#include "core/log/log.h"
#include "engine/assets/builtin.h"
#include "engine/assets/template.h"
#include "engine/base/engine_log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/game_text.h"
#include "engine/canvas/text/text_settings.h"
#include "engine/host/device.h"
#include "engine/host/main_loop.h"
#include "engine/render/screen.h"
#include "engine/scene/instancing.h"
#include "events/event_mgr.h"
#include "res/load/res_mgr.h"
#include "res/render/shader_mgr.h"
#include "res/update/res_helper.h"
#include "res/update/res_monitor.h"
#include "script/lua_mgr.h"
#include "ui/preview/reward_fly_mgr.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_layer_mgr.h"
#include "ui/windows/ui_mgr.h"
#include "world/battle/btle_mgr.h"
#include "world/entity/entity_mgr.h"
#include "world/move/pathfinding_mgr.h"
#include "world/overlay/entity_ui_cache_mgr.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

constexpr int kTextSettingsRow = 1;
constexpr int kLaunchPanelOrder = 999;

void LogDevice() {
  const GraphicsInfo graphics = Device::graphics();
  EngineLog::Info(
      Format("[{0}] supportsInstancing:[{1}] deviceName:[{2}] deviceModel:[{3}] graphicsDeviceName:[{4}] \r\n"
             "            graphicsDeviceType:[{5}] systemMemorySize:[{6}] graphicsMemorySize:[{7}] shaderModel:[{8}] "
             "supports2DArrayTextures [{9}] copyTextureSupport [{10}] graphicsDeviceVendor[{11}]",
             Format("{0} x {1}", Screen::width(), Screen::height()), graphics.supportsInstancing, Device::name(),
             Device::model(), graphics.name, graphics.type, Device::systemMemorySize(), graphics.memorySize,
             graphics.shaderLevel, graphics.supports2DArrayTextures, graphics.copyTextureSupport, graphics.vendor));
}

/// False when the player needs a new application package. The launch panel's dialog is then left in charge.
bool ReportResources() {
  const ResMonitor& monitor = ResMonitor::Instance();
  Log::Info<GameIniter>("Res Init Succ，version = {0}, resCode = {1}", ResMgr::GetCodeDesc(monitor.gameVersion()),
                        ResMgr::GetCodeDesc(monitor.resCode()));
  if (monitor.resUpdateState() != ResUpdateState::Res_ForceUpdate) return true;
  Log::Err("需要下载新包！");
  return false;
}

}  // namespace

// Returns early in two cases. After InitFailed, _RunStage has already asked the application to
// quit. When a new package is needed, nothing quits here, and the later stages simply never run.
Routine GameIniter::DoInit() {
  // The names are string literals, which matters because _RunStage keeps only a view of them while
  // it is suspended.
  static constexpr std::pair<std::string_view, Stage> kStages[] = {
      {"Base", &GameIniter::_DoInit_Base},
      {"UI Root", &GameIniter::_DoInit_UIRoot},
      {"Launch UI", &GameIniter::_DoInit_LaunchUI},
      {"Res", &GameIniter::_DoInit_Res},
      {"Lang", &GameIniter::_DoInit_Lang},
      {"Lua", &GameIniter::_DoInit_Lua},
      {"3rd", &GameIniter::_DoInit_3rd},
      {"UI", &GameIniter::_DoInit_UI},
      {"Logic", &GameIniter::_DoInit_Logic},
  };
  GameSettings::InitGameSet();
  LogDevice();
  for (const auto& [name, stage] : kStages) {
    co_await _RunStage(name, stage);
    if (_gameInitState == GameInitState::InitFailed) co_return;
    // The resource stage is singled out because it can succeed and still forbid going on.
    // ReportResources logs its outcome in place of the usual success line.
    if (stage != &GameIniter::_DoInit_Res) {
      Log::Info<GameIniter>("{0} Init Succ!", name);
    } else if (!ReportResources()) {
      co_return;
    }
  }
  // This step stands outside the table, so no success line follows it. It shares the name of the
  // stage before, so a throw from GameMain::WakeUp is also reported as "Logic Init Failed!".
  co_await _RunStage("Logic", &GameIniter::_OnInitSucc);
}

// Handles both ways to fail. A throw is logged, its message kept in the reason and the state set
// here; a stage that set InitFailed itself leaves the reason empty. A throw of "no file" in the
// Lua stage quits with "Lua Init Failed! no file".
Routine GameIniter::_RunStage(std::string_view name, Stage stage) {
  std::string reason;
  try {
    // The await must stand inside the try, so that what a stage throws after a suspension is
    // caught too.
    co_await (this->*stage)();
  } catch (const std::exception& exception) {
    EngineLog::Exception(exception);
    reason = Format(" {0}", exception.what());
    _SetInitState(GameInitState::InitFailed);
  }
  if (_gameInitState != GameInitState::InitFailed) co_return;
  const std::string failure = Format("{0} Init Failed!", name);
  Log::Err<GameIniter>("{0}", failure);
  QuitAfterFailedStart(failure + reason);
}

// Notifies only on a real change, and stores the new state first. A stage that sets InitFailed and
// then throws therefore sends one event, not two.
void GameIniter::_SetInitState(GameInitState state) {
  if (std::exchange(_gameInitState, state) != state) EventMgr::Notify(EventId::CS_InitStateChange, state);
}

Routine GameIniter::_DoInit_Base() {
  _SetInitState(GameInitState::InitBase);
  Env::Require().SetIsDebug(false);
  Log::Init();
  TimeMgr::Init();
  co_return;
}

// Sets no state of its own, so it still runs under InitBase.
Routine GameIniter::_DoInit_UIRoot() {
  UIMgr::InitRoot();
  co_await NextFrame{};
}

Routine GameIniter::_DoInit_LaunchUI() {
  // This goes out before the panel subscribes in InitPanel, so InitRes is the first stage that the
  // panel can show as a tip.
  _SetInitState(GameInitState::InitLaunchUI);
  _OpenLaunchUI();
  co_await NextFrame{};
}

void GameIniter::_OpenLaunchUI() {
  const auto original = Builtin::Load<Template>(Env::Require().LaunchUI);
  // A missing template fails through the state and not by a throw. The calling stage still waits
  // for its frame, and then _RunStage sees InitFailed.
  if (!original) return _SetInitState(GameInitState::InitFailed);
  SceneObject* instance = Instantiate(*original->root());
  UILayerMgr::AddChild(UILayerType::Loading, instance->transform(), false);
  auto* canvas = instance->GetOrAddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(UILayerMgr::GetLayerName(UILayerType::Loading));
  canvas->SetSortingOrder(kLaunchPanelOrder);
  GUIHelper::AddGraphicRaycaster(instance);

  auto* panel = instance->GetComponent<LaunchPanel>();
  if (!panel) throw std::runtime_error("The launch panel's template has no LaunchPanel on its root.");
  // Activated before InitPanel, because the panel starts its tip routine only while its object is
  // active in the hierarchy.
  instance->SetActive(true);
  panel->InitPanel();
}

Routine GameIniter::_DoInit_Res() {
  _SetInitState(GameInitState::InitRes);
  // The panel has hooked itself to ResMonitor in the stage before, so download progress and the
  // question whether to update can reach the player.
  co_await ResHelper::InitRes();
}

Routine GameIniter::_DoInit_Lang() {
  _SetInitState(GameInitState::InitLang);
  MultiLangMgr::Init();
  // Names the float lookup once, so that the calls below pass just a key, which must match the
  // language settings letter for letter.
  const auto width = &MultiLangMgr::GetCurrentLangSetVal<float>;
  GameText::SetOutlineWidths(width("SamllWidth"), width("MiddleWidth"), width("BigWidth"));
  co_return;
}

Routine GameIniter::_DoInit_Lua() {
  _SetInitState(GameInitState::InitLua);
  LuaMgr& lua = LuaMgr::Instance();
  lua.SetRootPath(Env::Require().LuaScriptRootDir);
  lua.SetBindingScriptPath(Env::Require().BindingScriptRootDir);
  lua.Init();
  // The logic stage later calls Client.BeginInitGame, so the scripts started here must have
  // defined it by then.
  lua.DoFile("main.lua");
  co_await FixedStep{};
}

Routine GameIniter::_DoInit_3rd() {
  _SetInitState(GameInitState::Init3rd);
  SdkMgr::Init();
  co_await NextFrame{};
}

Routine GameIniter::_DoInit_UI() {
  _SetInitState(GameInitState::InitUI);
  const auto textSettings = OtherAssetsCfgMgr::GetById(kTextSettingsRow);
  if (!textSettings) throw std::runtime_error("The table OtherAssets has no row 1, which names the text settings.");
  // This needs the resource stage to be over, as the asset comes through ResMgr and not from the
  // built-in assets that serve the launch panel.
  TextSettings::Install(ResMgr::LoadAsset<TextSettings>(textSettings->assetPath, textSettings->assetName).GetAsset());
  RewardFlyMgr::Init();
  UIMgr::Init();
  EntityUICacheMgr::Init();
  co_await NextFrame{};
}

Routine GameIniter::_DoInit_Logic() {
  _SetInitState(GameInitState::InitLogic);
  // Lua begins first and gets a fixed step before the managers on this side are set up. Another
  // step passes before the start-up is declared a success.
  LuaMgr::Instance().Call("Client.BeginInitGame", _esKey);
  co_await FixedStep{};
  _InitMgr();
  co_await FixedStep{};
}

// These calls run in one go without a suspension. A throw from one skips the rest and fails the
// logic stage.
void GameIniter::_InitMgr() {
  ShaderMgr::Init();
  SceneMgr::InitScene();
  BtleMgr::InitBtle();
  EntityMgr::Instance().Init();
  UserMgr::Init();
  PathfindingMgr::Init();
}

Routine GameIniter::_OnInitSucc() {
  // InitSucc is announced before WakeUp, and CS_OnInitComplete after it. A subscriber that needs
  // the camera, input, mini map or sound services has to wait for the second event.
  _SetInitState(GameInitState::InitSucc);
  GameMain::Instance().WakeUp();
  EventMgr::Notify(EventId::CS_OnInitComplete);
  co_return;
}

}  // namespace vostrel
