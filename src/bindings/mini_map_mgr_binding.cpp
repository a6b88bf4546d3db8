/*
 * Offers two MiniMapMgr functions to Lua under their own names, with no conversion of its own.
 */
#include "engine/lua/lua_binder.h"
#include "ui/windows/ui_base.h"
#include "world/mini_map_mgr.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("MiniMapMgr")
      .Function<&MiniMapMgr::InitMimiMapUI>("InitMimiMapUI")
      .Function<&MiniMapMgr::CloseMiniMapUI>("CloseMiniMapUI");
});

}  // namespace
}  // namespace vostrel
