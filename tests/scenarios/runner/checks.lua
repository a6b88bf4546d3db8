-- What a scenario's tests wait and check with.
local FRAME_RATE = 30

local function show(value)
  if type(value) == "string" then return ("%q"):format(value) end
  if type(value) ~= "table" then return tostring(value) end
  local parts = {}
  for key, item in pairs(value) do table.insert(parts, tostring(key) .. " = " .. show(item)) end
  table.sort(parts)
  return "{" .. table.concat(parts, ", ") .. "}"
end

local function isSame(a, b, tolerance)
  if type(a) ~= type(b) then return false end
  if a == b then return true end
  if type(a) == "number" then return math.abs(a - b) <= tolerance end
  if type(a) ~= "table" then return false end
  for key in pairs(b) do
    if a[key] == nil then return false end
  end
  for key, item in pairs(a) do
    if not isSame(item, b[key], tolerance) then return false end
  end
  return true
end

-- Blames the line that called the check.
local function demand(holds, message, ...)
  if not holds then error(message:format(...), 3) end
end

function wait(frames)
  for _ = 1, frames or 1 do coroutine.yield() end
end

function waitSeconds(seconds) wait(math.ceil(seconds * FRAME_RATE - 1e-6)) end

function waitUntil(condition, frames)
  local limit = frames or 10 * FRAME_RATE
  for _ = 1, limit do
    local result = condition()
    if result then return result end
    wait()
  end
  demand(false, "the condition did not hold within %d frames", limit)
end

function expectEqual(actual, expected)
  if not isSame(actual, expected, 0) then demand(false, "expected %s, got %s", show(expected), show(actual)) end
end

function expectNear(actual, expected, tolerance)
  if isSame(actual, expected, tolerance or 1e-3) then return end
  demand(false, "expected about %s, got %s", show(expected), show(actual))
end

function expectFailure(text, action, ...)
  local succeeded, message = pcall(action, ...)
  demand(not succeeded, "expected a Lua error with %q", text)
  demand(tostring(message):find(text, 1, true), "expected a Lua error with %q, got: %s", text, message)
end

function expectLog(text)
  local line = Scenario.TakeLog(text)
  demand(line, "no log line has %q", text)
  return line
end

function expectNoLog(text)
  local line = Scenario.TakeLog(text)
  demand(not line, "unexpected log line: %s", line)
end

function waitLog(text, frames)
  return waitUntil(function() return Scenario.TakeLog(text) end, frames)
end

function spy()
  local calls = {}
  return function(...) table.insert(calls, {...}) end, calls
end

function record(eventId)
  local note, calls = spy()
  EventMgr.Register(eventId, function(_, ...) note(...) end)
  return calls
end

touch = {}

for name, phase in pairs {down = "Began", move = "Moved", up = "Ended"} do
  touch[name] = function(x, y, finger)
    Scenario.Touch(finger or 0, TouchPhase[phase], {x = x, y = y})
    wait()
  end
end

function touch.tap(x, y)
  touch.down(x, y)
  touch.up(x, y)
end
