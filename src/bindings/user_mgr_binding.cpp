/*
 * Lets scripts call UserMgr::IsAvatarDead on the class, without an object.
 */
#include "app/services/user_mgr.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("UserMgr").Function<&UserMgr::IsAvatarDead>("IsAvatarDead");
});

}  // namespace
}  // namespace vostrel
