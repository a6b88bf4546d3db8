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

test("Disconnect and Start from inside onConnected leave the first connection's 5002 unraised", function()
  local connects, onDown, downs = record(5002), spy()
  local onSecond, seconds = spy()
  assert(NetMgr.Start("127.0.0.1", port, 0, nil, nil))
  NetMgr.SetConnectHandlers(function()
    NetMgr.Disconnect(0)
    assert(NetMgr.Start("127.0.0.1", port, 0, onSecond, onDown))
  end, onDown)
  waitUntil(function() return #seconds == 1 end)
  wait(10)
  expectEqual({#connects, #downs, NetMgr.IsConnected()}, {1, 0, true})
  NetMgr.Disconnect(0)
end)

test("a server's last messages and its close come though the upload before them fails", function()
  local messages, onDown, downs = record(5001), spy()
  assert(NetMgr.Start("127.0.0.1", port, 0, nil, onDown))
  waitUntil(NetMgr.IsConnected)
  -- The server reads no more, then sends two messages and a close with 4002, and resets the connection.
  NetMgr.Send("!last 0.3 8204150202CA 8204150202CC 88050FA2627965")
  local upload = string.rep("!", 60000)
  for _ = 1, 140 do NetMgr.Send(upload) end
  waitUntil(function() return #downs == 1 end)
  expectEqual({messages[1][1], messages[2][1], #messages}, {100, 101, 2})
  expectEqual(downs, {{5003}})
  expectLog("OnClose: code = 4002, reason = Receive:WebSocketMessageType.Close")
end)

test("past 16 MiB waiting to be sent, a connection ends as a failed send at the call, and later sends fail", function()
  local onDown, downs = spy()
  assert(NetMgr.Start("127.0.0.1", port, 0, nil, onDown))
  waitUntil(NetMgr.IsConnected)
  NetMgr.Send("!deaf 150202CA")
  wait(5)
  local upload, accepted, refused = string.rep("!", 60000), 0, 0
  for _ = 1, 600 do
    if NetMgr.IsConnected() then accepted = accepted + 1 else refused = refused + 1 end
    NetMgr.Send(upload)
  end
  assert(accepted > 270 and accepted < 600, accepted)
  for _ = 1, refused do expectLog("Failed to send messages. The network is disconnected...") end
  expectNoLog("Failed to send messages.")
  waitUntil(function() return #downs == 1 end)
  expectEqual(downs, {{5004}})
  expectLog("Messages wait unsent past 16777216 bytes: the peer reads no more")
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
