-- Registers a tick whose times are noted relative to now.
local function startTicking()
  local steps, start = {}, LuaOptimizeTimer.nowTime
  LuaOptimizeTimer.Init(function(time)
    if steps.fails then error("bad step") end
    table.insert(steps, time - start)
  end)
  return steps
end

local function skipFrames(count)
  TickProbe.SetTicking(false)
  wait(count)
  TickProbe.SetTicking(true)
end

test("a short lag is worked off at one step a frame", function()
  local steps = startTicking()
  wait()
  skipFrames(3)
  wait()
  expectEqual(steps, {0, 50})
  wait(3)
  expectEqual(steps, {0, 50, 100, 150, 200})
end)

test("a lag of 150 ms is made up in one frame", function()
  local steps = startTicking()
  wait()
  skipFrames(5)
  wait()
  expectEqual(steps, {0, 50, 100, 150, 200})
end)

test("a step that fails is tried again with the same time", function()
  local steps = startTicking()
  steps.fails = true
  wait()
  assert(expectLog("[GameMain] LateUpdate occur exception: LuaError:"):find("bad step"))
  steps.fails = nil
  wait()
  expectEqual(steps, {0})
end)
