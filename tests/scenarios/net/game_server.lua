for _, name in ipairs {"net/server", "net/schema_compiler", "event_id"} do
  local path = "data/LuaScript/" .. name .. ".lua"
  fixture.file(path, Scenario.ReadFile(Scenario.folder .. "/../../sample/" .. path))
end

local port

test("the heartbeat sets the server's clock, and a script's message arrives as a string", function()
  local syncs, messages = record(5309), record(5001)
  port = Scenario.StartServer("tests/net/scripted_server.py")
  assert(NetMgr.Start("127.0.0.1", port, 1000, function() NetMgr.Send("!send FF0501 150202CA") end, nil))
  waitUntil(function() return #syncs > 0 and #messages > 0 end)
  expectEqual(syncs, {{1700000000, 8}})
  expectEqual({type(syncs[1][1]), type(TimeMgr.serverSecond)}, {"number", "number"})
  expectEqual(messages, {{100, "\2\0\2\0\202\0\0\0"}})
  expectLog("Dropped a message that cannot be read")
end)

test("silence raises one time-out after three seconds", function()
  local timeOuts = record(5310)
  NetMgr.Send("!mute")
  TimeMgr._SendHeartBeatReq()
  wait(15)
  TimeMgr._SendHeartBeatReq()
  wait(73)
  expectEqual(#timeOuts, 0)
  wait(25)
  expectEqual(#timeOuts, 1)
  expectLog("Network heartbeat Timeout ...")
end)

test("Start from inside the disconnect function connects", function()
  local onConnected, connects = spy()
  NetMgr.SetConnectHandlers(nil, function(id)
    expectEqual(id, 5003)
    assert(NetMgr.Start("127.0.0.1", port, 0, onConnected, nil))
  end)
  NetMgr.Send("!close 1001")
  waitUntil(function() return #connects == 1 end)
  NetMgr.Disconnect(0)
end)

test("the sample logs in to the development server, and the client quits while connected", function()
  local Server = require "net.server"
  local onResponse, responses = spy()
  Server.Connect("127.0.0.1", Scenario.StartServer("tools/devserver"), function()
    Server.Request("login", {account = "Ada 英"}, onResponse)
    Server.Request("login", {account = ""}, onResponse)
  end, error)
  waitUntil(function() return #responses == 2 end)
  expectEqual(responses, {{{code = 0, name = "Ada 英", level = 12, gold = 2500}}, {{code = 1}}})
  assert(require("pb").encode)
end)
