/*
 * Tests how native code calls Lua through the LuaMgr singleton: by dotted name, with overrides,
 * and through event subscribers. The fixture starts the manager and loads a small script for each
 * test, then checks the Lua stack and disposes the manager. Captured log lines show which failures
 * are reported and which stay silent.
 */
#include "script/lua_mgr.h"

#include <gmock/gmock.h>
#include <lua.hpp>

#include "engine/lua/lua_state.h"
#include "events/event_mgr.h"
#include "script/lua_events.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

class ScriptHost : public testing::Test {
 protected:
  ScriptHost() {
    host.Init();
    host.luaState()->DoString(R"(
      A = {B = {}, text = "no function"}
      function A.B.Join(...) return table.concat({...}, ",") end
      function A.Nothing() end
      function A.Fail() error("boom") end
      function A.Hear(_, ...) heard = {...} end)");
  }
  void TearDown() override {
    // Each test must leave the Lua stack as it found it. A test may have disposed the host itself;
    // there is then no state, which counts as 0, and Dispose runs a second time.
    EXPECT_EQ(host.luaState() ? lua_gettop(host.luaState()->lua()) : 0, 0);
    host.Dispose();
  }

  LuaMgr& host = LuaMgr::Instance();
  LogCapture log;
};

TEST_F(ScriptHost, CallsByDottedNameAndConvertsTheResult) {
  EXPECT_EQ(host.Invoke<std::string>("A.B.Join", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5f, "x", std::string("y")),
            "1,2,3,4,5,6,7,8,9,10.5,x,y");
  EXPECT_FALSE(host.Invoke<LuaTable>("A.Nothing"));
  // Join returns the string "1" here, which is no table, so the result is empty, as it is for a
  // function that returns nothing.
  EXPECT_FALSE(host.Invoke<LuaTable>("A.B.Join", 1));
  EXPECT_THROW(host.Call("A.Fail"), LuaError);
  EXPECT_TRUE(host.GetTable("A.B"));
  EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(ScriptHost, AMissingFunctionIsLoggedAndGivesTheDefault) {
  // The names fail in different ways: a missing last part, a missing first part, a value that is
  // no function, a step into a string, and no name at all. Plain Lua indexing would find
  // string.len for "A.text.len", so the lookup must not go through strings.
  for (const std::string name : {"A.None", "None.At.All", "A.text", "A.text.len", ""}) {
    EXPECT_EQ(host.Invoke<int>(name, 1), 0);
    EXPECT_EQ(log.Count("Lua function " + name + " not exists"), 1) << name;
  }
}

TEST_F(ScriptHost, AnOverrideAnswersUntilItIsRemoved) {
  LuaFuncInject::RegisterFunc("A.Fail", host.GetFunction("A.B.Join"));
  // Join answers with the string "4", which is converted to the int 4; without the override A.Fail
  // would throw.
  EXPECT_EQ(host.Invoke<int>("A.Fail", 4), 4);
  // Registering without a function takes the override away.
  LuaFuncInject::RegisterFunc("A.Fail");
  EXPECT_THROW(host.Call("A.Fail"), LuaError);
}

TEST_F(ScriptHost, StackStringJoinsValuesAndAddsTheTraceback) {
  lua_State* lua = host.luaState()->lua();
  PushLua(lua, nullptr);
  PushLua(lua, 1.5);
  EXPECT_THAT(LuaMgr::stackString(lua, 2), testing::StartsWith("nil    1.5\nstack traceback:"));
  lua_pop(lua, 2);
}

TEST_F(ScriptHost, SubscribersGetBytesAsAStringAndEndWithTheState) {
  EventMgr::Register(5001, std::make_unique<LuaSubscriber>(host.GetFunction("A.Hear")));
  const uint8_t bytes[] = {'a', 0, 255};
  EventMgr::Notify(5001, 7, EventBytes(bytes));
  // Hear drops its first argument, so heard[1] is the 7. The zero byte and the 255 show that the
  // bytes are passed by length and unchanged.
  EXPECT_TRUE(host.luaState()->DoString("return heard[1] == 7 and heard[2] == 'a\\0\\255'").As<bool>());

  // Once the state is gone, events and calls do nothing: A.Fail neither throws nor is logged as
  // missing.
  host.Dispose();
  EventMgr::Notify(5001, 7, EventBytes(bytes));
  host.Call("A.Fail");
  host.CollectGarbage();
  EXPECT_THAT(log.lines(), testing::IsEmpty());
}

}  // namespace
}  // namespace vostrel
