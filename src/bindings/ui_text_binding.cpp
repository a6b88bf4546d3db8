/*
 * Adds the text, outline, mesh text and countdown operations to UIBehaviour. Where a C++ function
 * accepts either a text or a number, both overloads are registered under one script name, so a
 * script can pass a number without formatting it first.
 */
#include "engine/lua/lua_binder.h"
#include "ui/operations/text_operations.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

// The anonymous namespace keeps this alias local to the file, so other files can use the same
// name.
template <class... Args>
using Operation = void(UIBehaviour&, LuaMemberName, std::string_view, Args...);
using Text = std::string_view;

const LuaBinding kBinding([](LuaBinder& lua) {
  // In Text_SetTextAndColor the first argument after the child's name tells the two forms apart,
  // and the color is a text in both. A float holds every whole number only up to 16,777,216, so
  // longer figures belong in the text form.
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<&Text_SetText>("Text_SetText")
      .Method<&Text_SetTextId>("Text_SetTextId")
      .Method<&Text_SetColor>("Text_SetColor")
      .Method<&Text_ResetColor>("Text_ResetColor")
      .Method<Overload<Operation<Text, Text>>(&Text_SetTextAndColor)>("Text_SetTextAndColor")
      .Method<Overload<Operation<float, Text>>(&Text_SetTextAndColor)>("Text_SetTextAndColor")
      .Method<Overload<Operation<Text>>(&Text_SetTextAndResetColor)>("Text_SetTextAndResetColor")
      .Method<Overload<Operation<float>>(&Text_SetTextAndResetColor)>("Text_SetTextAndResetColor")
      .Method<&Text_SetTextIdAndColor>("Text_SetTextIdAndColor")
      .Method<&Text_SetTextIdAndResetColor>("Text_SetTextIdAndResetColor")
      .Method<&Text_SetTextAndOutlineColor>("Text_SetTextAndOutlineColor")
      .Method<&Text_SetOutlineColor>("Text_SetOutlineColor")
      .Method<&Text_SetOutlineEnabled>("Text_SetOutlineEnabled")
      .Method<&MeshText_SetText>("MeshText_SetText")
      .Method<&MeshText_SetTextId>("MeshText_SetTextId")
      .Method<&TextCD_Begin>("TextCD_Begin")
      .Method<&TextCD_BeginSomeTime>("TextCD_BeginSomeTime", Text())
      .Method<&TextCD_OnComplete>("TextCD_OnComplete")
      .Method<&TextCD_OnMoment>("TextCD_OnMoment")
      .Method<&TextCD_Stop>("TextCD_Stop")
      .Method<&TextCD_Pause>("TextCD_Pause")
      .Method<&TextCD_Resume>("TextCD_Resume");
});

}  // namespace
}  // namespace vostrel
