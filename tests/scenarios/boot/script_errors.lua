-- A failing script ends the start-up with its traceback, the stage's failure text and status 1.
options {status = 1, logs = {"x\nstack traceback:", "[GameIniter] Lua Init Failed!"}}
atStart(function() error("x") end)

restart {status = 1, logs = {"not today", "[GameIniter] Logic Init Failed!"}}
atStart(function() Client.BeginInitGame = function() error("not today") end end)

restart {logs = {"Lua function Client.BeginInitGame not exists", "Logic Init Succ!"}}
atStart(function() Client = nil end)
