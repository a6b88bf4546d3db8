-- Inside the client's main.lua: runs the start actions now, and the tests one after another once the start-up is over.
local INIT_COMPLETE = 5151

Scenario.Run("checks.lua")
local plan = Scenario.Run("plan.lua")
local run = plan.runs[Scenario.runNumber]

local function play(case)
  local body = coroutine.create(case.body)
  while true do
    local succeeded, message = coroutine.resume(body)
    if not succeeded then return debug.traceback(body, tostring(message)) end
    if coroutine.status(body) == "dead" then return end
    coroutine.yield()
  end
end

local function begin()
  EventMgr.UnRegister(INIT_COMPLETE, begin)
  Scenario.EveryFrame(coroutine.wrap(function()
    for _, case in ipairs(run.tests) do Scenario.Report(case.title, play(case)) end
    Scenario.Finish()
    while true do coroutine.yield() end
  end))
end

EventMgr.Register(INIT_COMPLETE, begin)

for _, action in ipairs(plan.sharedStarts) do action() end
for _, action in ipairs(run.starts) do action() end
