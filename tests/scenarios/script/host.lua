fixture.file("data/LuaScript/a/b.lua", "return (... or 'run')")
options {args = {"--platform-name", "Desk"}}

atStart(function()
  Client.BeginInitGame = error
  LuaFuncInject.RegisterFunc("Client.BeginInitGame", function() print("overridden") end)
end)

test("an override takes the global's place, and the first one stays", function()
  expectLog("overridden")
  LuaFuncInject.RegisterFunc("Client.BeginInitGame", print)
  expectLog("[LuaFuncInject] lua function is inject repeat：Client.BeginInitGame")
  LuaFuncInject.RegisterFunc("Client.BeginInitGame")
  LuaFuncInject.RegisterFunc("Client.BeginInitGame", print)
end)

test("scripts are data files under the script root", function()
  expectEqual({require "a.b", dofile "a/b", (dofile "a/b.lua")}, {"a.b", "run", "run"})
  expectFailure("load lua file failed：a/c", require, "a.c")
end)

test("the log has its levels, and an error shows where the calling coroutine was", function()
  LuaHelper.isDebug = true
  LuaLog.Dbg("hidden")
  expectNoLog("hidden")
  LuaLog.Info("{0}")
  expectLog("[Lua] {0}")
  LuaLog.Err("x")
  assert(expectLog("[Lua] x\nstack traceback:"):find("host.lua"))
end)

test("facts about the host", function()
  expectEqual({LuaHelper.platformName, LuaHelper.platform, LuaHelper.isEditor}, {"Desk", 11, false})
  expectEqual({LuaHelper.GetVersionDesc(), LuaHelper.GetResCodeDesc()}, {"1.2.0.3", "0.0.7"})
  expectEqual({TimeMgr.serverMillisecond, TimeMgr.clientUnixUtcDateTime}, {0LL, os.date("!*t", 0)})
  assert(UserMgr.IsAvatarDead())
end)

test("scene objects have a tree and a pose, and die at the frame's end", function()
  local parent = SceneObject.New("parent").transform
  local child = SceneObject.New("child", parent).transform
  parent.position, parent.eulerAngles = {x = 1, y = 2, z = 3}, {x = 0, y = 90, z = 0}
  child.localPosition = {x = 0, y = 0, z = 1}
  expectNear(child.position, {x = 2, y = 2, z = 3})
  expectEqual({parent:Find("child"), parent:GetChild(0), child:GetComponent("Transform")}, {child, child, child})
  parent.object:SetActive(false)
  expectEqual({child.object.activeSelf, child.object.activeInHierarchy}, {true, false})
  parent.object:Destroy()
  wait()
  expectFailure("the Transform has been destroyed", function() return child.name end)
end)
