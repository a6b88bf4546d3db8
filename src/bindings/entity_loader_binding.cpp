/*
 * Lets scripts create an EntityLoader, fill it in through its setters and start it with Load.
 * BeginLoad belongs to the class, while the rest are called on a loader. Two methods take plain
 * numbers and build the vectors here, so a script need not make a table for them.
 */
#include "engine/lua/lua_binder.h"
#include "script/lua_events.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_loader.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  // Lets a script's event handler be given a CObj pointer as its argument.
  LuaSubscriber::AllowArgument<CObj*>();
  lua.Class<EntityLoader>("EntityLoader")
      .Constructor<EntityLoader>()
      .Function<&EntityLoader::BeginLoad>("BeginLoad")
      .Method<&EntityLoader::Begin>("Begin")
      .Method<&EntityLoader::SetBaseAttrs>("SetBaseAttrs")
      .Method<&EntityLoader::SetFightingVal>("SetFightingVal")
      .Method<&EntityLoader::SetModelId>("SetModelId")
      .Method<&EntityLoader::SetActionId>("SetActionId")
      .Method<&EntityLoader::SetAppearanceId>("SetAppearanceId")
      .VectorMethod<&EntityLoader::SetPos>("SetPos")
      .VectorMethod<&EntityLoader::SetRotation>("SetRotation")
      .Method("SetPosAndRotation",
              [](EntityLoader& loader, float x1, float y1, float z1, float x2, float y2, float z2) {
                // The six numbers are two triples, position first: 1, 2, 3, 0, 90, 0 places the
                // entity at (1, 2, 3) and turns it by (0, 90, 0).
                loader.SetPos({x1, y1, z1});
                loader.SetRotation({x2, y2, z2});
              })
      .Method("SetAndCalcPos",
              [](EntityLoader& loader, int col, int index, float rowSpace, float colSpace, float x, float y, float z,
                 float angle) {
                // The three numbers before the angle become one vector; the rest keep their order.
                loader.SetAndCalcPos(col, index, rowSpace, colSpace, {x, y, z}, angle);
              })
      .Method<&EntityLoader::SetUnallowedRotate>("SetUnallowedRotate")
      .Method<&EntityLoader::SetAsSpriteAsset>("SetAsSpriteAsset")
      .Method<&EntityLoader::SetSortingInfo>("SetSortingInfo")
      .Method<&EntityLoader::SetBindCam>("SetBindCam")
      .Method<&EntityLoader::Load>("Load");
});

}  // namespace
}  // namespace vostrel
