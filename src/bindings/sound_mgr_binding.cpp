/*
 * Exposes sound playback and volume control to Lua. PlaySound is overloaded in C++, so each form
 * is picked by its exact signature, with true given for its last parameter.
 */
#include "app/services/sound_mgr.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("SoundMgr")
      .Function<Overload<int(int, bool)>(&SoundMgr::PlaySound)>("PlaySound", true)
      .Function<Overload<int(int, float, bool)>(&SoundMgr::PlaySound)>("PlaySound", true)
      .Function<&SoundMgr::StopSound>("StopSound")
      .Function<&SoundMgr::SetSoundVolume>("SetSoundVolume")
      .Function<&SoundMgr::SetMusicVolume>("SetMusicVolume");
});

}  // namespace
}  // namespace vostrel
