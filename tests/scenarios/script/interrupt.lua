-- A script that never ends its turn is ended by SIGINT or SIGTERM, with the JIT on, and the client quits cleanly.
include("windows")
window "Pad" {box("Spin", 0, 0, 750, 1334) {"Image", "UIButton"}}

local INIT_COMPLETE = 5151

for number, signal in ipairs {"INT", "TERM"} do
  local declare = number == 1 and options or restart
  declare {input = "150 down 375 667\n151 up 375 667\n", logs = {"interrupt.lua:19: the script was interrupted"}}
  atStart(function()
    Scenario.Finish = function() end
    EventMgr.Register(INIT_COMPLETE, function()
      open("Pad"):RegisterEvent(1, "Spin")
    end)
    UI.hooks._OnUIEvent = function()
      assert(jit.status(), "the JIT is off")
      Scenario.SignalLater(signal, 0.2)
      local turns = 0
      while true do turns = turns + 1 end
    end
  end)
end

-- A signal between scripts interrupts none of them.
restart {logs = {"OnApplicationQuit!"}}
atStart(function()
  Scenario.Finish = function() end
  EventMgr.Register(INIT_COMPLETE, function() Scenario.SignalLater("INT", 0.5) end)
  LuaOptimizeTimer.Init(function() end)
end)
