-- A quit cuts a script's request short: the call gives its error line and "", the client quits within a second, and
-- what was set but not yet saved is kept. SIGHUP, as when the terminal is closed, is a quit like SIGTERM.
local cut = "Http request error: message = The request was cut short, since the client is quitting"

for number, signal in ipairs {"TERM", "HUP"} do
  local declare = number == 1 and options or restart
  declare {logs = {"OnApplicationQuit!"}}

  test("SIG" .. signal .. " during a request to a server that answers a byte a second", function()
    expectEqual(SaveHelper.GetInt("quits", 0), number - 1)
    SaveHelper.Set("quits", number)
    SaveHelper.Set("group", "signal", signal)
    local port = Scenario.StartServer("tests/net/dripping_server.py")
    Scenario.SignalLater(signal, 1)
    local reply = NetMgr.HttpReq("http://127.0.0.1:" .. port .. "/")
    expectEqual(reply, "")
    expectLog(cut)
  end)
end

restart {}
test("what was set before each signal is on disk", function()
  expectEqual({SaveHelper.GetInt("quits", 0), SaveHelper.GetString("group", "signal", "")}, {2, "HUP"})
end)
