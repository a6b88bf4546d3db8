local LOGOUT = 5152 -- The root object subscribes to it with one int.

test("a value is delivered as its type", function()
  local heard, object = record(9001), SceneObject.New("thing")
  for _, value in ipairs {2.9, "2.9", "", false, 5LL, 5ULL, object, print} do EventMgr.NotifyFromLua(9001, value) end
  EventMgr.NotifyFromLua("9001.5", nil)
  EventMgr.Notify(9001)
  expectEqual(heard, {{2}, {"2.9"}, {""}, {false}, {5LL}, {5ULL}, {object}, {print}, {}, {}})
  expectEqual(tostring(heard[5][1]) .. tostring(heard[6][1]), "5LL5ULL")
end)

test("two numbers need recorded types", function()
  local unrecorded, short = record(9002), record(LOGOUT)
  EventMgr.NotifyFromLua(9002, 1, "2")
  EventMgr.NotifyFromLua(LOGOUT, 1, 2)
  expectLog("Failed to notify event[5152, e:")
  expectEqual({unrecorded, short}, {{}, {}})
end)

test("subscribers get their table first, and compare by function alone", function()
  local handler, calls = spy()
  local a, b = {"a"}, {"b"}
  EventMgr.Register(9003, a, handler)
  EventMgr.Register(9003, b, handler)
  expectLog("Repeat register event 9003, handler:LuaObj:" .. tostring(b))
  EventMgr.NotifyFromLua(9003, 7)
  EventMgr.UnRegister(9003, handler)
  EventMgr.Notify(9003)
  expectEqual(calls, {{a, 9003, 7}})
end)

test("a failing subscriber is logged and the others still hear", function()
  EventMgr.Register(9004, setmetatable({}, {__tostring = error}), function() error("broken") end)
  local heard = record(9004)
  coroutine.wrap(EventMgr.Notify)(9004)
  assert(expectLog("Failed to notify event[9004]"):find("broken"))
  EventMgr.UnRegisterId(9004)
  EventMgr.Notify(9004)
  expectEqual(#heard, 1)
end)

test("a subscriber that raises its own event for ever is stopped", function()
  EventMgr.Register(9006, function(id) EventMgr.Notify(id) end)
  EventMgr.Notify(9006)
  expectLog("nested too deeply")
end)

test("wrong arguments are Lua errors and store nothing", function()
  for _, case in ipairs {
    {"Register", 2, 9005}, {"Register", 2, 9005, 1}, {"Register", 3, 9005, {}}, {"Register", 1, 9005},
    {"UnRegister", 2, 9005}, {"NotifyFromLua", 4, 9005, 1, 2, 3}, {"NotifyFromLua", 0}, {"Notify", 2, 9005, 1},
  } do
    expectFailure("invalid arguments to method: EventMgr." .. case[1], EventMgr[case[1]], unpack(case, 3, 2 + case[2]))
  end
  expectFailure("table expected", EventMgr.Register, 9005, 1, print)
  expectFailure("number expected", EventMgr.NotifyFromLua, 9005, 1, "two")
  EventMgr.Notify(9005)
end)
