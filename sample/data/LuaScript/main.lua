-- The entry script. The client runs it once, before its camera, sound and world are up.
local EventId = require "event_id"
require "ui"

Client = {}

-- Called by the client when everything but the world is ready.
function Client.BeginInitGame()
  local launches = SaveHelper.GetInt("launches", 0) + 1
  SaveHelper.Set("launches", launches)
  LuaLog.Info(("Launch %d on %s, in %s"):format(launches, LuaHelper.platformName, MultiLangMgr.GetCurrentLang()))
end

EventMgr.Register(EventId.InitComplete, function()
  LuaLog.Info("The sample is running")
  UI.OpenUI("Login")
  EventMgr.Notify(EventId.CloseLaunchPanel)
end)
