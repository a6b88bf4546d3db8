-- Laid over the sample: goes straight to the fight.
local EventId = require "event_id"
require "ui"

Client = {BeginInitGame = function() end}

EventMgr.Register(EventId.InitComplete, function()
  EventMgr.Notify(EventId.CloseLaunchPanel)
  require("travel")("arena")
end)
