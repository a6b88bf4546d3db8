/*
 * Offers CameraMgr's functions to Lua under their own names. SetCamaraPos is bound twice, with two
 * numbers or with three, and each Overload names the signature, since the bare function name would
 * be ambiguous.
 */
#include "app/services/camera_mgr.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("CameraMgr")
      .Function<&CameraMgr::AddCullingMask>("AddCullingMask")
      .Function<&CameraMgr::RemoveCullingMask>("RemoveCullingMask")
      .Function<&CameraMgr::SetCamFollowEnable>("SetCamFollowEnable")
      .Function<Overload<void(float, float)>(&CameraMgr::SetCamaraPos)>("SetCamaraPos")
      .Function<Overload<void(float, float, float)>(&CameraMgr::SetCamaraPos)>("SetCamaraPos")
      .Function<&CameraMgr::SetCameraXYPos>("SetCameraXYPos")
      .Function<&CameraMgr::MoveTo>("MoveTo");
});

}  // namespace
}  // namespace vostrel
