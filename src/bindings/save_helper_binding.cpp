/*
 * Offers SaveHelper's stored values to Lua, gathering the C++ overloads under shared names that
 * are told apart by the number and type of arguments. Numbers go through SetNumber and texts
 * through Set, both called Set in scripts, and GetFloat reads through GetDouble.
 */
#include "core/settings/game_prefs.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

using Text = std::string_view;

// Only the shorter getters have a default for their last argument. The longer ones need all three,
// so GetString with two texts always means the two-text form.
const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("SaveHelper")
      .Function<Overload<void(Text, double)>(&SaveHelper::SetNumber)>("Set")
      .Function<Overload<void(Text, Text)>(&SaveHelper::Set)>("Set")
      .Function<Overload<void(Text, Text, double)>(&SaveHelper::SetNumber)>("Set")
      .Function<Overload<void(Text, Text, Text)>(&SaveHelper::Set)>("Set")
      .Function<Overload<int(Text, int)>(&SaveHelper::GetInt)>("GetInt", 0)
      .Function<Overload<int(Text, Text, int)>(&SaveHelper::GetInt)>("GetInt")
      .Function<Overload<double(Text, double)>(&SaveHelper::GetDouble)>("GetFloat", 0)
      .Function<Overload<double(Text, Text, double)>(&SaveHelper::GetDouble)>("GetFloat")
      .Function<Overload<std::string(Text, Text)>(&SaveHelper::GetString)>("GetString", "")
      .Function<Overload<std::string(Text, Text, Text)>(&SaveHelper::GetString)>("GetString")
      .Function<Overload<void(Text)>(&SaveHelper::Delete)>("Delete")
      .Function<Overload<void(Text, Text)>(&SaveHelper::Delete)>("Delete")
      .Function<&SaveHelper::DeleteField>("DeleteField")
      .Function<&SaveHelper::DeleteAll>("DeleteAll")
      .Function<&SaveHelper::SaveAll>("SaveAll");
});

}  // namespace
}  // namespace vostrel
