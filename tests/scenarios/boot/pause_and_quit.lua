local PAUSE, RESUME, ON_PAUSE, QUIT = 5301, 5302, 5303, 5307

test("the scripts' pause stops the client clock only, and repeats change nothing", function()
  local changes = record(ON_PAUSE)
  EventMgr.Notify(RESUME)
  EventMgr.Notify(PAUSE)
  local paused, real = TimeMgr.clientStartup, TimeMgr.realClientStartup
  wait(30)
  EventMgr.Notify(PAUSE)
  expectEqual({TimeMgr.clientStartup, TimeMgr.realClientStartup}, {paused, real + 1000})
  EventMgr.Notify(RESUME)
  wait(3)
  expectEqual(TimeMgr.clientStartup, paused + 100)
  expectEqual(changes, {{true}, {false}})
end)

test("the background raises the event and stops no clock", function()
  local changes, before = record(ON_PAUSE), TimeMgr.clientStartup
  Scenario.SetBackground(true)
  wait(3)
  Scenario.SetBackground(false)
  expectEqual({changes, TimeMgr.clientStartup}, {{{true}, {false}}, before + 100})
  expectLog("[GameMain] OnApplicationPause：PauseStatus False => True, realtimeSinceStartup:")
end)

test("a trip to the background during the scripts' pause does not freeze the game", function()
  local tick, steps = spy()
  local changes, start = record(ON_PAUSE), LuaOptimizeTimer.nowTime
  LuaOptimizeTimer.Init(tick)
  EventMgr.Notify(PAUSE)
  Scenario.SetBackground(true)
  wait(60)
  Scenario.SetBackground(false)
  EventMgr.Notify(RESUME)
  wait(3)
  expectEqual(steps, {{start}, {start + 50}})
  expectEqual(changes, {{true}, {false}})
end)

test("a subscriber may undo the pause that it hears of", function()
  EventMgr.Register(ON_PAUSE, function(_, isPaused) if isPaused then EventMgr.Notify(RESUME) end end)
  local before = TimeMgr.clientStartup
  EventMgr.Notify(PAUSE)
  wait(3)
  expectEqual(TimeMgr.clientStartup, before + 100)
end)

-- Quitting from inside callbacks, with subscribers still registered.
for _, quit in ipairs {function() LuaHelper.QuitGame() end, function() EventMgr.Notify(QUIT) end} do
  restart {logs = {"still here", "OnApplicationQuit!"}}
  atStart(function()
    Scenario.Finish = function() end
    EventMgr.Register(9000, {}, function()
      quit()
      print("still here")
    end)
    LuaOptimizeTimer.Init(function(time)
      assert(time < 5000, "the client has not quit")
      EventMgr.Notify(9000)
    end)
  end)
end
