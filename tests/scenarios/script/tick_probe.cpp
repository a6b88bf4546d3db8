/*
 * Lets a Lua scenario switch the game's main component on and off through SetEnabled.
 */
#include "app/boot/game_main.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("TickProbe").Function("SetTicking", [](bool isTicking) { GameMain::Instance().SetEnabled(isTicking); });
});

}  // namespace
}  // namespace vostrel
