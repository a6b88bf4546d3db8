// The binder and calls by name, each beside the same work done by hand on the C interface.

#include <lua.hpp>

#include "bench/support/allocations.h"
#include "engine/lua/lua_binder.h"
#include "engine/lua/lua_state.h"
#include "script/lua_mgr.h"

namespace vostrel {
namespace {

// One entry into Lua covers this many statements, so the cost of entering hardly shows in the time
// of one.
constexpr int kCallsPerBatch = 1000;

// Kept out of line so that the bound and the handwritten route both end in a real call.
[[gnu::noinline]] void Place(int id, float x, float y, float z) { benchmark::DoNotOptimize(id + x + y + z); }

struct Widget : Tracked {
  [[gnu::noinline]] void SetAlpha(std::string_view name, float alpha) { benchmark::DoNotOptimize(name.size() + alpha); }
};

// Both routes reach this one object: the binder through Get, the handwritten code through the
// pointer in its userdata.
Widget widget;

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class<Widget>("Widget")
      .Function<&Place>("Place")
      .Function("Get", [] { return &widget; })
      .Method<&Widget::SetAlpha>("SetAlpha");
});

int PlaceByHand(lua_State* lua) {
  Place(static_cast<int>(luaL_checkinteger(lua, 1)), static_cast<float>(luaL_checknumber(lua, 2)),
        static_cast<float>(luaL_checknumber(lua, 3)), static_cast<float>(luaL_checknumber(lua, 4)));
  return 0;
}

int SetAlphaByHand(lua_State* lua) {
  // The userdata holds a pointer to the widget and not the widget itself, hence the double
  // pointer. A value without the "HandWidget" metatable raises a Lua error here.
  Widget* self = *static_cast<Widget**>(luaL_checkudata(lua, 1, "HandWidget"));
  size_t size = 0;
  const char* name = luaL_checklstring(lua, 2, &size);
  // The view points into Lua's own string, which stays alive while it is an argument on the stack,
  // so nothing is copied.
  self->SetAlpha({name, size}, static_cast<float>(luaL_checknumber(lua, 3)));
  return 0;
}

void BindByHand(lua_State* lua) {
  lua_register(lua, "PlaceByHand", PlaceByHand);
  *static_cast<Widget**>(lua_newuserdata(lua, sizeof(Widget*))) = &widget;
  // The name must match the one that SetAlphaByHand checks.
  luaL_newmetatable(lua, "HandWidget");
  lua_newtable(lua);
  lua_pushcfunction(lua, SetAlphaByHand);
  lua_setfield(lua, -2, "SetAlpha");
  // The function has been popped into the method table, which now becomes the metatable's __index.
  // That is how target:SetAlpha finds it.
  lua_setfield(lua, -2, "__index");
  lua_setmetatable(lua, -2);
  lua_setglobal(lua, "handWidget");
}

LuaState& State() {
  LuaMgr& host = LuaMgr::Instance();
  if (!host.luaState()) {
    host.Init();
    BindByHand(host.luaState()->lua());
    // The handler does nothing, so that the calls by name measure only the way to it.
    host.luaState()->DoString("UI = {_OnUIEvent = function(a, b) end}");
  }
  return *host.luaState();
}

/// Times one statement on `target`, called from a Lua loop.
void CallFromLua(benchmark::State& state, const std::string& target, const std::string& statement) {
  // The target sits in a local, so the loop does not look up a global each time. A method is still
  // looked up by name on every pass.
  const std::string code = "local target = " + target + " return function(n) for i = 1, n do " + statement + " end end";
  const auto batch = State().DoString(code).As<LuaFunction>();
  // A first batch outside the count, to take whatever is only allocated once.
  batch.Call(kCallsPerBatch);
  const AllocationCounter allocations(state);
  while (state.KeepRunningBatch(kCallsPerBatch)) batch.Call(kCallsPerBatch);
}
BENCHMARK_CAPTURE(CallFromLua, FunctionBound, "Widget.Place", "target(i, 1.5, 2.5, 3.5)");
BENCHMARK_CAPTURE(CallFromLua, FunctionByHand, "PlaceByHand", "target(i, 1.5, 2.5, 3.5)");
BENCHMARK_CAPTURE(CallFromLua, MethodBound, "Widget.Get()", "target:SetAlpha('Icon', 0.5)");
BENCHMARK_CAPTURE(CallFromLua, MethodByHand, "handWidget", "target:SetAlpha('Icon', 0.5)");

void CallByName(benchmark::State& state) {
  State();
  const AllocationCounter allocations(state);
  for (auto _ : state) LuaMgr::Instance().Call("UI._OnUIEvent", 1, true);
}
BENCHMARK(CallByName);

void CallByNameByHand(benchmark::State& state) {
  lua_State* lua = State().lua();
  for (auto _ : state) {
    lua_getglobal(lua, "UI");
    lua_getfield(lua, -1, "_OnUIEvent");
    lua_pushinteger(lua, 1);
    lua_pushboolean(lua, true);
    lua_pcall(lua, 2, 0, 0);
    // The call pops the function and its arguments but leaves the UI table, so without this the
    // stack would grow by one in every iteration.
    lua_settop(lua, 0);
  }
}
BENCHMARK(CallByNameByHand);

}  // namespace
}  // namespace vostrel
