/*
 * Adds animation, effect, visibility and sizing operations to UIBehaviour. PlayEffect has the most
 * forms: three lambdas supply the arguments a script left out, and the full function is registered
 * beside them. SetActive and the IsActive queries reuse names that UIBase also binds, this time
 * for free functions.
 */
#include "engine/lua/lua_binder.h"
#include "ui/operations/window_operations.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

using Name = std::string_view;

const LuaBinding kBinding([](LuaBinder& lua) {
  // In the short PlayEffect forms the function after the id is the stop callback, which is the
  // fifth parameter of the full function: ("fx", 7, f) becomes ("fx", 7, {}, f, 0, 0, false). A
  // script that needs the fourth parameter has to use the full form.
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<&PlayAni>("PlayAni", LuaFunction(), LuaFunction())
      .Method<&StopAni>("StopAni")
      .Method<&StopAllAnis>("StopAllAnis")
      .Method<&IsAniPlaying>("IsAniPlaying")
      .Method<&PlayAnim>("PlayAnim")
      .Method("PlayEffect", [](UIBehaviour& ui, Name name, int id) { PlayEffect(ui, name, id, {}, {}, 0, 0, false); })
      .Method("PlayEffect", [](UIBehaviour& ui, Name name, int id,
                               LuaFunction stopFunc) { PlayEffect(ui, name, id, {}, stopFunc, 0, 0, false); })
      .Method("PlayEffect", [](UIBehaviour& ui, Name name, int id, LuaFunction stopFunc, float x,
                               float y) { PlayEffect(ui, name, id, {}, stopFunc, x, y, false); })
      .Method<&PlayEffect>("PlayEffect", false)
      .Method<&SetEffectAnim>("SetEffectAnim")
      .Method<&SetEffectScale>("SetEffectScale")
      .Method<&SetEffectRotation>("SetEffectRotation")
      .Method<&MakeEffectFullScreen>("MakeEffectFullScreen")
      .Method<Overload<void(UIBehaviour&, Name)>(&StopEffect)>("StopEffect")
      .Method<Overload<void(UIBehaviour&, Name, int)>(&StopEffect)>("StopEffect")
      .Method<&StopAllEffects>("StopAllEffects", true)
      .Method<&IsPlayingEffect>("IsPlayingEffect")
      .Method<&SetActive>("SetActive")
      .Method<&SetActiveSelfInverse>("SetActiveSelfInverse")
      .Method<&IsActiveSelf>("IsActiveSelf")
      .Method<&IsActive>("IsActive")
      .Method<&IsActiveInHierarchy>("IsActiveInHierarchy")
      .Method<&MakeStandardWidth>("MakeStandardWidth")
      .Method<&MakeFullScreen>("MakeFullScreen");
});

}  // namespace
}  // namespace vostrel
