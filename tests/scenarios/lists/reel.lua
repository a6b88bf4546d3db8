include "windows"
cell("Cell", "#3070C0")

-- Twenty entries make a content 2000 high behind a view of 300.
local function reel(name, fields)
  scrollWindow(name, 100, 300, {limit = "None"},
               component "UIScrollView" {scrollRect = ".", content = "Content", verticalSpaceing = 0},
               component "UIScrollViewVerticalMove"(fields))
end
reel("Up", {})
reel("Down", {moveDir = "Top2Bottom"})
reel("Zeros", {speedUpTime = 0, speedDownTime = 0, moveLinearTime = 0, upMoveDis = 0})

local LIST = "Frame/List"

local function spin(name, delay)
  local ui = reopen(name)
  local onComplete, completions = spy()
  ui:UIScrollView_Update(LIST, 20, "Cell", 0, (labeller()))
  ui:UIScrollView_BeginMove(LIST, delay, onComplete)
  local content = ui.transform:Find(LIST .. "/Content")
  return ui, function() return ListProbe.Offset(content).y end, completions, content
end

local function framesUntil(condition)
  local frames = 0
  waitUntil(function()
    frames = frames + 1
    return condition()
  end)
  return frames - 1
end

test("a stop during the speed-up follows it at once, and the items keep up", function()
  for name, places in pairs {Up = {1680, 1300, -30, 0}, Down = {20, 400, 1670, 16}} do
    local ui, y, completions, content = spin(name, 0)
    ui:UIScrollView_SetStopMove(LIST, 0, 0)
    expectEqual(y(), places[1])
    expectNear(framesUntil(function() return ui:UIScrollView_IsSpeedUpFinish(LIST) end), 15, 1)
    expectNear(y(), places[2])
    expectEqual(framesUntil(function() return completions[1] end), 21)
    expectEqual(y(), places[3])
    expectEqual(shown(content), range(places[4], places[4] + 3))
    assert(completions[1][1] == UI.windows[name])
  end
end)

test("it loops until it is asked to stop, and then as often as it was told", function()
  -- What is left of the present loop is 15 frames, a loop is 15 and the slow-down 6 and the 3 added.
  for loops, frames in pairs {[0] = 24, [1] = 39, [3] = 69} do
    local ui, y, completions = spin("Up", 0)
    waitSeconds(3)
    waitUntil(function() return y() == 1300 end)
    ui:UIScrollView_SetStopMove(LIST, loops, 0.1)
    expectEqual(framesUntil(function() return completions[1] end), frames)
  end
end)

test("disabling ends the delay or the spin without a call", function()
  for delay, place in pairs {[100] = 1700, [1000] = 0} do
    local ui, y, completions = spin("Down", delay)
    expectEqual(y(), 0)
    waitSeconds(0.5)
    ui:UIScrollView_SetStopMove(LIST, 0, 0)
    ui.transform:Find(LIST).object:SetActive(false)
    waitSeconds(3)
    expectEqual({y(), #completions}, {place, 0})
  end
end)

test("a reel without durations still stops", function()
  local ui, y, completions = spin("Zeros", 0)
  wait(5)
  ui:UIScrollView_SetStopMove(LIST, 2, 0)
  wait(5)
  expectEqual({y(), #completions}, {-30, 1})
end)
