/*
 * Adds the image, raw image, sprite number, layout group and graphic operations to UIBehaviour,
 * and defines how a Lua value becomes a SpriteKey. The converter decides from the Lua type whether
 * a script named a sprite or gave an id. It must be declared before the binding, whose image
 * operations may need it.
 */
#include "engine/lua/lua_binder.h"
#include "ui/operations/image_operations.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {

/// A number is a resource id, and a text is a sprite's name even when it is all digits.
template <>
struct LuaConvert<SpriteKey> {
  static SpriteKey Read(lua_State* lua, int index) {
    // The type is looked at before anything is read, because Lua converts freely between numbers
    // and numeric texts. So "1001" stays a name while 1001 becomes an id.
    const LuaType type = LuaStack::TypeAt(lua, index);
    // Nil takes the text path as well, so a missing key is handled as the text converter handles
    // nil and never reaches the integer reader.
    if (type == LuaType::String || type == LuaType::Nil) return LuaConvert<std::string_view>::Read(lua, index);
    return LuaConvert<int>::Read(lua, index);
  }
  // Overload choice treats a sprite key as it would a text, even when Read then goes on to take an
  // integer.
  static LuaMatch Match(lua_State* lua, int index) { return LuaConvert<std::string_view>::Match(lua, index); }
};

namespace {

// Spells the parameters shared by the operations once, so Operation<float, float> is a function
// taking the window, the member name, the child name and two floats. The match must be exact: if
// an overload's parameters change, its entry below stops compiling.
template <class... Args>
using Operation = void(UIBehaviour&, LuaMemberName, std::string_view, Args...);

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<&Image_SetImage>("Image_SetImage")
      .Method<&Image_SetImageAndGray>("Image_SetImageAndGray", 0.0f, 0.0f)
      .Method<&Image_SetImageAndActive>("Image_SetImageAndActive")
      .Method<&Image_SetImageAndBlue>("Image_SetImageAndBlue")
      .Method<&Image_SetFillAmount>("Image_SetFillAmount")
      .Method<Overload<Operation<bool>>(&Image_SetGray)>("Image_SetGray")
      .Method<Overload<Operation<float, float>>(&Image_SetGray)>("Image_SetGray", 0.0f)
      .Method<&Image_SetColor>("Image_SetColor")
      .Method<&Image_ResetColor>("Image_ResetColor")
      .Method<&Image_SetAlpha>("Image_SetAlpha")
      .Method<&Image_AutoFill4TimeStamp>("Image_AutoFill4TimeStamp")
      .Method<&Image_AutoFillAmount>("Image_AutoFillAmount")
      .Method<&Image_AutoFillAmountLoop>("Image_AutoFillAmountLoop")
      .Method<&RawImage_SetImage>("RawImage_SetImage")
      .Method<&RawImage_SetImageAndActive>("RawImage_SetImageAndActive")
      .Method<Overload<Operation<bool>>(&RawImage_SetGray)>("RawImage_SetGray")
      .Method<Overload<Operation<std::string_view>>(&RawImage_SetGray)>("RawImage_SetGray")
      .Method<Overload<Operation<float>>(&RawImage_SetGray)>("RawImage_SetGray")
      .Method<&RawImage_SetAlpha>("RawImage_SetAlpha")
      .Method<&RawImage_MakeFullScreen>("RawImage_MakeFullScreen")
      .Method<&UISpriteNums_SetNum>("UISpriteNums_SetNum")
      .Method<&UIVertLayourGroup_Sort>("UIVertLayourGroup_Sort")
      .Method<&UIHoriLayourGroup_Sort>("UIHoriLayourGroup_Sort")
      .Method<&Graph_SetEnable>("Graph_SetEnable")
      .Method<&Graph_SetRayCastTarget>("Graph_SetRayCastTarget")
      .Method<&Graph_SetAlpha>("Graph_SetAlpha")
      .Method<&MeshEffect_SetEnable>("MeshEffect_SetEnable")
      .Method<&SetGrayMulti>("SetGrayMulti");
});

}  // namespace
}  // namespace vostrel
