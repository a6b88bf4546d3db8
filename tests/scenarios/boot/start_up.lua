local INIT_STATE, INIT_COMPLETE = 1, 5151
local heard = {}

atStart(function()
  EventMgr.Register(INIT_STATE, function(_, state) table.insert(heard, tostring(state) .. state:ToInt()) end)
  EventMgr.Register(INIT_COMPLETE, function() table.insert(heard, "complete") end)
  function Client.BeginInitGame(key) table.insert(heard, ("begin %q"):format(key)) end
  LuaOptimizeTimer.Init(function() heard.ticksBeforeComplete = heard.ticksBeforeComplete or #heard < 6 end)
  SdkMgr.FacebookLogEvent("early", "level", 3)
  SdkMgr.FacebookLogEvent("plain", "level")
end)

options {logs = {"supportsInstancing:[True]", "Debug--->False", "OnApplicationQuit!"}}

test("the scripts hear the last four states, and nothing ticks before the end", function()
  expectEqual(heard, {"Init3rd10", "InitUI8", "InitLogic9", 'begin ""', "InitSucc11", "complete"})
  wait()
  expectEqual(heard.ticksBeforeComplete, false)
end)

test("the stages report in their order", function()
  for _, stage in ipairs {"Base", "UI Root", "Launch UI", "Res", "Lang", "Lua", "3rd", "UI", "Logic"} do
    local line = expectLog("Init Succ")
    assert(line:find("[GameIniter] " .. stage .. " Init Succ", 1, true), line)
  end
end)

test("app events wait for their SDK, the plain ones first, and the SDKs start once", function()
  SdkMgr.Init()
  SdkMgr.FacebookLogEvent("late", {won = true, [1] = "x"})
  wait(2)
  for _, event in ipairs {"plain", "early level=3", "late 1=x won=true"} do
    expectEqual(expectLog("App event"), "App event: " .. event)
  end
  for _, line in ipairs {"[GameIniter] FB init complete!", "Firebase init failed!"} do
    expectLog(line)
    expectNoLog(line)
  end
end)
