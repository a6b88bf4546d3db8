/*
 * Offers SceneMgr to Lua in two groups, scenes with the camera and entities, both added to the
 * same class name. Most entries pass straight through. Entity positions, scales and collider boxes
 * come in as plain numbers and become vectors here, and AdjustPosHeight works directly on the
 * script's table.
 */
#include <lua.hpp>

#include "engine/lua/lua_binder.h"
#include "world/entity/entity_loader.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

/// Changes the script's own table, where any other vector crosses as a copy.
LuaTable AdjustPosHeight(const LuaTable& pos) {
  // An empty table reference is refused before anything is pushed on the Lua stack.
  if (!pos) throw LuaError("SceneMgr.AdjustPosHeight needs a position");
  const LuaCall scope;
  // The table has to be pushed before the height, because lua_setfield takes the value from the
  // top of the stack and stores it in the table at the given slot.
  pos.Push(scope.lua());
  PushLua(scope.lua(), SceneMgr::sceneHeight());
  // Only y is replaced: {x=1, y=5, z=2} in a scene of height 3 becomes {x=1, y=3, z=2}. The same
  // table is returned, so a script can use the call as an expression.
  lua_setfield(scope.lua(), scope.slot(), "y");
  return pos;
}

void BindScenes(LuaBinder& lua) {
  lua.Class("SceneMgr")
      .Function<&SceneMgr::SwitchScene>("SwitchScene")
      .Function<&SceneMgr::IsSwitchingScene>("IsSwitchingScene")
      .Function<&AdjustPosHeight>("AdjustPosHeight")
      .Function<&SceneMgr::CacheModelAsset>("CacheModelAsset")
      .Function<&SceneMgr::LoadSceneBackGround>("LoadSceneBackGround")
      .Function<&SceneMgr::SetCamFitToBackGround>("SetCamFitToBackGround")
      .Function<&SceneMgr::BeginCamXYSlider>("BeginCamXYSlider")
      .Function<&SceneMgr::StopCamSlider>("StopCamSlider")
      .Function<&SceneMgr::RegisterClick>("RegisterClick")
      .Function<&SceneMgr::UnRegisterClick>("UnRegisterClick");
}

// StopEntityFx and PlayAnim may be called without their last argument, which is then 0 or null.
void BindEntities(LuaBinder& lua) {
  lua.Class("SceneMgr")
      .Function<&SceneMgr::GetLoadEntity>("GetLoadEntity")
      .Function<&SceneMgr::SwitchEntityModel>("SwitchEntityModel")
      .Function<&SceneMgr::SwitchEntityAppearance>("SwitchEntityAppearance")
      .Function<&SceneMgr::RemoveEntityAppearance>("RemoveEntityAppearance")
      .Function("SetEntityPos",
                [](int rid, float x, float y, float z) {
                  SceneMgr::SetEntityPos(rid, {x, y, z});
                })
      .Function("SetEntityScale",
                [](int rid, float x, float y, float z) {
                  SceneMgr::SetEntityScale(rid, {x, y, z});
                })
      .Function<&SceneMgr::SetActorEntityActive>("SetActorEntityActive")
      .Function("AddEntityBoxCollider",
                [](int rid, float x, float y, float z, float sizeX, float sizeY, float sizeZ) {
                  // The first triple is passed as the first vector and the second as the size, so
                  // 0, 1, 0, 2, 2, 2 gives a box of size (2, 2, 2).
                  SceneMgr::AddEntityBoxCollider(rid, {x, y, z}, {sizeX, sizeY, sizeZ});
                })
      .Function<&SceneMgr::ShowEntityShadow>("ShowEntityShadow")
      .Function<&SceneMgr::PlayEntityFx>("PlayEntityFx")
      .Function<&SceneMgr::StopEntityFx>("StopEntityFx", 0)
      .Function<&SceneMgr::PlaySceneFxAtEntityPoint>("PlaySceneFxAtEntityPoint")
      .Function<&SceneMgr::PlayAnim>("PlayAnim", nullptr)
      .Function<&SceneMgr::MuitlPlayAnims>("MuitlPlayAnims")
      .Function<&SceneMgr::ActiveEntityAI>("ActiveEntityAI")
      .Function<&SceneMgr::DeactiveEntityAI>("DeactiveEntityAI")
      .Function<&SceneMgr::ActiveAIsByEntityType>("ActiveAIsByEntityType")
      .Function<&SceneMgr::StopAllEntitiesAI>("StopAllEntitiesAI");
}

// Two bindings for one Lua class: each adds its own functions, so a name should be bound in only
// one of them.
const LuaBinding kScenes(&BindScenes);
const LuaBinding kEntities(&BindEntities);

}  // namespace
}  // namespace vostrel
