#pragma once

#include <string_view>

#include "engine/base/delegate.h"
#include "world/entity/entity_defs.h"
#include "world/scene_info.h"

namespace vostrel {

class EntityLoader;

/// Switches scenes, and is the scripts' way into the world. An operation on an unknown rid is an error line and does
/// nothing more.
class SceneMgr {
 public:
  /// With the entity's rid and its table id.
  using ClickHandler = Delegate<void(int rid, int cfgId)>;

  static void InitScene();

  /// Begins a switch, which spans frames and raises an event at every stage. False, after an error line, for an unknown
  /// scene and while another switch runs.
  static bool SwitchScene(int sceneId);
  static bool IsSwitchingScene();

  /// The target's from the moment that a switch begins.
  static SceneInfo& curSceneInfo();
  static const SceneInfo& lastSceneInfo();
  static bool IsInTheHall() { return curSceneInfo().type() == SceneType::Hall; }
  static float sceneHeight() { return curSceneInfo().height; }
  static float sceneLeftBorder() { return curSceneInfo().minPos.x; }
  static float sceneRightBorder() { return curSceneInfo().maxPos.x; }
  static void AdjustPosHeight(Vector3& pos) { pos.y = sceneHeight(); }

  /// Shows a model at the origin until the next switch.
  static void LoadSceneBackGround(int bgModelId);
  /// To the sprite of the background, or of its child, that is tagged "Terrain".
  static void SetCamFitToBackGround();
  static void BeginCamXYSlider(float speed, float minX, float minY, float maxX, float maxY);
  static void StopCamSlider();
  static void CacheModelAsset(int id, int count);

  /// For clicks on the box colliders of entities of that kind. A kind keeps its first callback.
  static void RegisterClick(EntityType eType, ClickHandler callback);
  static void UnRegisterClick(EntityType eType);
  static void AddEntityBoxCollider(int rid, Vector3 center, Vector3 size);

  static EntityLoader& GetLoadEntity();
  static void SwitchEntityModel(int rid, int modelId);
  static void SwitchEntityAppearance(int rid, int appearanceId);
  static void RemoveEntityAppearance(int rid, int appearanceId);
  static void SetEntityPos(int rid, Vector3 pos);
  static void SetEntityScale(int rid, Vector3 scale);
  /// Shows or hides the model alone.
  static void SetActorEntityActive(int rid, bool active);

  static void ShowEntityShadow(int rid, int fxId);
  /// Answers the effect's unique id, or -1.
  static int PlayEntityFx(int rid, int fxId);
  /// The effect first shrinks away over `scaleTime` milliseconds.
  static void StopEntityFx(int rid, int fxUniqueId, int scaleTime = 0);
  /// Above the entity's head; the effect stays behind when the entity moves.
  static void PlaySceneFxAtEntityPoint(int rid, int fxId);

  /// False, without an error line, for an unknown rid.
  static bool PlayAnim(int rid, std::string_view aniName, Action onComplete = nullptr);
  /// Every living entity of the kind casts the action set.
  static void MuitlPlayAnims(EntityType eType, std::string_view astName);

  static void ActiveEntityAI(int rid);
  static void DeactiveEntityAI(int rid);
  static void ActiveAIsByEntityType(EntityType eType);
  /// Also ends every walk.
  static void StopAllEntitiesAI();
};

}  // namespace vostrel
