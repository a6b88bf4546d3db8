/*
 * Adds the move, alpha, scale and value tweens to UIBehaviour, and the means to cancel them.
 * Scripts may leave out arguments in the middle of a list, which trailing defaults cannot express,
 * so lambdas take the shorter forms and fill the gaps before calling the full function. They
 * return its result, so a script gets the same kind of value from either form.
 */
#include "engine/lua/lua_binder.h"
#include "ui/operations/tween_operations.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

using Name = std::string_view;
using Loop = UIAniLoopType;

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<&Tween_Move>("Tween_Move", LuaFunction())
      .Method<&Tween_MoveX>("Tween_MoveX", LuaFunction())
      .Method<&Tween_MoveY>("Tween_MoveY")
      .Method("Tween_MoveY",
              [](UIBehaviour& ui, LuaMemberName funName, Name name, float time, float to, LuaFunction onComplete) {
                // Without a loop or an ease the move runs once and linearly. The cast is needed
                // because this function takes its ease as an int, unlike Tween_Scale.
                return Tween_MoveY(ui, funName, name, time, to, Loop::Once, static_cast<int>(Ease::Linear), onComplete);
              })
      .Method("Tween_MoveY", [](UIBehaviour& ui, LuaMemberName funName, Name name, float time, float to,
                                int ease) { return Tween_MoveY(ui, funName, name, time, to, Loop::Once, ease, {}); })
      .Method(
          "Tween_MoveY",
          [](UIBehaviour& ui, LuaMemberName funName, Name name, float time, float to, int ease,
             LuaFunction onComplete) { return Tween_MoveY(ui, funName, name, time, to, Loop::Once, ease, onComplete); })
      .Method<&Tween_AlphaDelay>("Tween_AlphaDelay")
      .Method<&Tween_Alpha>("Tween_Alpha")
      .Method("Tween_Alpha", [](UIBehaviour& ui, Name name, float time, float to,
                                Loop loop) { return Tween_AlphaDelay(ui, name, time, to, 0, loop); })
      .Method<&Tween_Scale>("Tween_Scale", Ease::Linear, 0, LuaFunction())
      .Method("Tween_Scale",
              [](UIBehaviour& ui, LuaMemberName funName, Name name, float time, float x, float y, Loop loop,
                 LuaFunction onComplete) {
                // Lets the callback follow the loop directly, with the same linear ease and 0 that
                // the full form is registered with.
                return Tween_Scale(ui, funName, name, time, x, y, loop, Ease::Linear, 0, onComplete);
              })
      .Method("Tween_Value",
              [](UIBehaviour& ui, Name name, float from, float to, float time, LuaFunction onComplete) {
                // With ("num", 0, 100, 1.5, f) the fifth argument is the callback, so the optional
                // text before it is passed as absent.
                return Tween_Value(ui, name, from, to, time, std::nullopt, onComplete);
              })
      .Method<&Tween_Value>("Tween_Value", std::optional<std::string>(), LuaFunction())
      .Method("Tween_Cancel", [](UIBehaviour&, int id) { Tween::Cancel(id); })
      .Method<&Tween_Cancel>("Tween_Cancel");
  // Cancels by id without a window, as the lambda form of Tween_Cancel does, which ignores the
  // window it is called on.
  lua.Class("UIHelper").Function<&Tween::Cancel>("StopTween");
});

}  // namespace
}  // namespace vostrel
