/*
 * Replaces one scene by another over many frames, and serves the backgrounds, clicks and camera
 * moves that go with a scene. `SwitchScene` checks the table rows and starts a routine. That
 * routine files the current record as the last one, waits for the loading screen, clears the old
 * world, loads the new scene and then sets up path finding, camera, music and light, with events
 * in between for listeners. Everything shares one state object, whose `isSwitching` flag keeps a
 * second switch out while the stages run.
 */
#include "world/scene_mgr.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/services/cam_slider.h"
#include "app/services/camera_mgr.h"
#include "app/services/input_mgr.h"
#include "config/tables/model_tables.h"
#include "config/tables/scene_tables.h"
#include "core/log/log.h"
#include "core/scene/routine_utility.h"
#include "engine/base/scope_exit.h"
#include "engine/canvas/input.h"
#include "engine/render/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "events/event_mgr.h"
#include "res/load/bundle_ref.h"
#include "res/load/res_mgr.h"
#include "res/pools/assets_pool.h"
#include "script/lua_mgr.h"
#include "world/actor/actor_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/battle/btle_mgr.h"
#include "world/entity/entity.h"
#include "world/entity/entity_mgr.h"
#include "world/move/pathfinding_mgr.h"
#include "world/scene_view.h"

namespace vostrel {
namespace {

constexpr float kClickDistance = 100;
constexpr std::string_view kTerrainTag = "Terrain";

/// What a switch has to undo. The records cannot tell, since they also name scenes that failed to load.
struct LoadedScene {
  BundleRef bundle;
  /// The name in the current language.
  std::string engineName;
};

struct SceneState {
  SceneInfo curSceneInfo;
  SceneInfo lastSceneInfo;
  bool isSwitching = false;
  bool isShowLoading = false;
  std::optional<LoadedScene> loaded;
  std::vector<Weak<SceneObject>> backgrounds;
  /// Those from before the running switch began.
  std::vector<Weak<SceneObject>> oldBackgrounds;
  std::unordered_map<EntityType, SceneMgr::ClickHandler> onClickHandlers;
};

SceneState& State() { return Immortal<SceneState>(); }

Routine ShowLoading() {
  SceneState& state = State();
  // The current record has just been copied into the last one, so an id of 0 here means that no
  // scene came before, and the switch goes on without a loading screen.
  if (state.lastSceneInfo.id() == 0) co_return;
  Log::Info("Show scene loading！");
  // Raised before the event, so that a listener that answers during the event can lower it. Raised
  // afterwards, it would stay up and the loop below would wait for an answer already given.
  state.isShowLoading = true;
  EventMgr::Notify(EventId::CS_ShowSceneLoading, state.curSceneInfo.id(), state.curSceneInfo.type());
  while (state.isShowLoading) co_await NextFrame{};
}

void OnLoadingShowComplete() { State().isShowLoading = false; }

void UnloadSceneObjects() {
  SceneState& state = State();
  // Takes only the backgrounds set aside when the switch began. One loaded since then is in
  // `backgrounds` and survives.
  for (const Weak<SceneObject>& background : std::exchange(state.oldBackgrounds, {})) Destroy(background.get());
  state.lastSceneInfo.sceneBackGround = nullptr;
  PathfindingMgr::CancelAllPathfinding();
  EntityMgr::Instance().Clear();
  BtleMgr::Clear();
  AssetsPool::Clear();
}

Routine UnloadScene() {
  std::optional<LoadedScene>& loaded = State().loaded;
  // Nothing is recorded on the first switch, nor after a load whose bundle did not open.
  if (!loaded) co_return;
  loaded->bundle.Reset();
  // Empties the record, while the temporary keeps the name alive until the call returns.
  Scenes::Unload(std::exchange(loaded, std::nullopt)->engineName);
  co_await NextFrame{};
}

// The row is taken by value, since the routine outlives the call that starts it and its frame must
// share ownership across every wait.
Routine LoadScene(std::shared_ptr<const SceneResCfg> resCfg) {
  Log::Info("Load scene begin, assetPath = {0}, assetName = {1}", resCfg->assetPath, resCfg->assetName);
  SceneOperation& load = ResMgr::LoadSceneAsync(resCfg->assetPath, resCfg->assetName, LoadSceneMode::Additive);
  // Runs on every way out, also when the routine is destroyed while it waits in the loop below.
  const ScopeExit release([&load] { load.Release(); });
  // A bundle that opens counts a reference, whether or not it holds the scene.
  if (const ResLoadParam& param = load.resLoadParam(); ResMgr::GetCachedBundle(param.runTimePath())) {
    // Recorded before the load is done, so that the next switch gives the bundle back even if the
    // scene never appears.
    State().loaded = LoadedScene{BundleRef(resCfg->assetPath, resCfg->assetName), std::string(param.runTimeName())};
  }
  while (!load.IsDone()) co_await NextFrame{};
}

Routine RunStages(std::shared_ptr<const SceneCfg> cfg, std::shared_ptr<const SceneResCfg> resCfg) {
  SceneState& state = State();
  const ScopedValue switching(state.isSwitching, true);
  const int id = cfg->id;
  // Comes before the begin event, because a listener may already load the new background there,
  // and that one must not be destroyed with the old ones. Appending also keeps any left from
  // before.
  for (const Weak<SceneObject>& old : std::exchange(state.backgrounds, {})) state.oldBackgrounds.push_back(old);
  Log::Info<SceneMgr>("Switch scene-->Begin，id = {0}", id);
  // Must precede `SetData`, which overwrites the rows and the background that are copied here.
  state.lastSceneInfo.ApplyData(state.curSceneInfo);
  state.curSceneInfo.SetData(cfg, resCfg);
  EventMgr::Notify(EventId::CS_BeginSwitchScene, id);
  co_await ShowLoading();

  // The camera stays off until `InitSceneCam` turns it on again for the new scene.
  CameraMgr::SetMainCamEnable(false);
  EventMgr::Notify(EventId::CS_UnloadSceneAsset, id);
  co_await NextFrame{};
  UnloadSceneObjects();
  co_await UnloadScene();
  // An asset goes with its last holder, so only those that the scripts have dropped are left to free.
  LuaMgr::Instance().CollectGarbage();

  EventMgr::Notify(EventId::CS_LoadNewSceneBegin, id);
  co_await LoadScene(resCfg);
  co_await PathfindingMgr::InitSceneNav(&state.curSceneInfo);
  EventMgr::Notify(EventId::CS_LoadSceneAssets, id);
  co_await FixedStep{};

  InitSceneCam(*cfg);
  // The last record still has the music ids copied at the start, so the two scenes can be compared
  // here.
  state.curSceneInfo.PlaySceneMusic(state.lastSceneInfo);
  co_await FixedStep{};
  InitLightAndShadows(*cfg);
  co_await FixedStep{};
  EventMgr::Notify(EventId::CS_SceneLoaded, id);
  co_await FixedStep{};
}

Routine Switch(std::shared_ptr<const SceneCfg> cfg, std::shared_ptr<const SceneResCfg> resCfg) {
  // The flag falls when `RunStages` ends. That is why the completion event is raised out here: a
  // listener can begin the next switch from it without being refused.
  co_await RunStages(cfg, resCfg);
  EventMgr::Notify(EventId::CS_SwitchSceneComplete, cfg->id);
  Log::Info<SceneMgr>("Switch scene complete，sceneId = {0}", cfg->id);
}

void OnSwitchScene(int sceneId) { SceneMgr::SwitchScene(sceneId); }

// Goes from the pointer to a ray, to the collider it hits within `kClickDistance`, to the actor
// registered under that collider's name, and by its rid to the entity. A collider whose name is
// not an actor's therefore never counts as a click.
const Entity* EntityUnderPointer() {
  const Camera* camera = CameraMgr::mainCam();
  if (!camera) return nullptr;
  const std::optional<RayHit> hit = CastRay(camera->ScreenPointToRay(Input::mousePosition()), kClickDistance);
  const auto* actor = hit ? dynamic_cast<BattleActor*>(ActorMgr::GetBtleActor(hit->collider->name())) : nullptr;
  return actor ? EntityMgr::Instance()[actor->rid()] : nullptr;
}

void OnClick() {
  const auto& handlers = State().onClickHandlers;
  // With no handler registered the ray is not cast at all.
  const Entity* entity = handlers.empty() ? nullptr : EntityUnderPointer();
  if (entity) BasicExt::Get(handlers, entity->eType())(entity->rid(), entity->dbase().cfgId);
}

std::optional<Vector3> ActorPosition(int rid) {
  const Entity* entity = EntityMgr::Instance()[rid];
  return entity ? std::optional(entity->actor()->position()) : std::nullopt;
}

// Looks at the background and then at its direct children, no deeper. The first tagged object
// decides, even when it has no sprite and the answer is null.
SpriteRenderer* FindTerrain(const SceneObject& background) {
  if (background.tag() == kTerrainTag) return background.GetComponent<SpriteRenderer>();
  for (const Transform* child : background.transform()->children()) {
    if (child->object()->tag() == kTerrainTag) return child->object()->GetComponent<SpriteRenderer>();
  }
  return nullptr;
}

}  // namespace

void SceneMgr::InitScene() {
  InputMgr::onClick().Add(&OnClick);
  EventMgr::Register<&OnSwitchScene>(EventId::SwitchScene);
  EventMgr::Register<&OnLoadingShowComplete>(EventId::Lua_OnLoadingShowComplete);
  // The scene id is read at each query and not captured here, so the camera follows every switch.
  CameraMgr::SetWorldQueries({.currentSceneId = [] { return curSceneInfo().id(); }, .actorPosition = &ActorPosition});
}

// All refusals come before the first change, so an answer of false leaves the current scene as it
// was. True means only that the routine was started, not that the scene will load.
bool SceneMgr::SwitchScene(int sceneId) {
  if (IsSwitchingScene()) {
    Log::Err<SceneMgr>("Switching scenes {0}!", curSceneInfo().id());
    return false;
  }
  const auto cfg = SceneCfgMgr::TryGetById(sceneId);
  if (!cfg) {
    Log::Err("invalid sceneId：");
    return false;
  }
  const auto resCfg = SceneResCfgMgr::TryGetById(cfg->resId);
  if (!resCfg) {
    Log::Err("invalid sceneResId：");
    return false;
  }
  RoutineUtility::RunRoutine(Switch(cfg, resCfg));
  return true;
}

bool SceneMgr::IsSwitchingScene() { return State().isSwitching; }
SceneInfo& SceneMgr::curSceneInfo() { return State().curSceneInfo; }
const SceneInfo& SceneMgr::lastSceneInfo() { return State().lastSceneInfo; }

void SceneMgr::LoadSceneBackGround(int bgModelId) {
  const auto model = ModelCfgMgr::TryGetById(bgModelId);
  if (!model) return Log::Err("Model cfg not found, id = {0}", bgModelId);
  GObject* background = AssetsPool::GetObject(model->assetPath, model->assetName);
  if (!background) return;
  // Only the newest background is the current one. Earlier ones of the same scene stay in the
  // list, and go with the next switch.
  curSceneInfo().sceneBackGround = background;
  SceneObject* object = background->object();
  State().backgrounds.emplace_back(object);
  // An idle one lies under the pool's inactive root. One loaded early in a switch must outlast the old scene.
  background->SetParent(nullptr, false);
  object->MakePersistent();
  object->SetName(model->assetName);
  object->transform()->SetPosition(Vector3::kZero);
  object->SetActive(true);
}

void SceneMgr::SetCamFitToBackGround() {
  const GObject* background = curSceneInfo().sceneBackGround.get();
  if (SpriteRenderer* terrain = background ? FindTerrain(*background->object()) : nullptr)
    CameraMgr::SetCamFitTo(terrain);
}

void SceneMgr::BeginCamXYSlider(float speed, float minX, float minY, float maxX, float maxY) {
  const Camera* camera = CameraMgr::mainCam();
  if (!camera) return;
  auto* slider = camera->object()->GetOrAddComponent<CamXYSlider>();
  slider->SetPosLimit(minX, minY, maxX, maxY);
  slider->SetSpeed(speed);
  slider->SetEnabled(true);
}

void SceneMgr::StopCamSlider() {
  const Camera* camera = CameraMgr::mainCam();
  // Asks for the interface, so this is not tied to `CamXYSlider`. The component stays on the
  // camera, and `BeginCamXYSlider` enables it again.
  if (auto* slider = camera ? camera->object()->GetComponent<ICamSlider>() : nullptr) slider->SetEnabled(false);
}

void SceneMgr::CacheModelAsset(int id, int count) {
  if (const auto model = ModelCfgMgr::TryGetById(id))
    AssetsPool::CacheObjectAsset(model->assetPath, model->assetName, count);
}

void SceneMgr::RegisterClick(EntityType eType, ClickHandler callback) {
  // `emplace` leaves an existing entry alone. To replace a callback, call `UnRegisterClick` first.
  if (!State().onClickHandlers.emplace(eType, std::move(callback)).second) {
    Log::Err("Click entity register repeat, entityType = {0}", eType);
  }
}

void SceneMgr::UnRegisterClick(EntityType eType) { State().onClickHandlers.erase(eType); }

}  // namespace vostrel
