-- Laid over the sample: plays it by pointer, round after round. LongPlay is the test program's own class.
local EventId = require "event_id"
local Player = require "player"
local travel = require "travel"
require "ui"

Client = {BeginInitGame = function() end}

local PATIENCE = 3000

local isDrawn
local shown = {}
local openUI, closeUI = UI.OpenUI, UI.CloseUIAni

function UI.OpenUI(name, ...)
  shown[name] = openUI(name, ...)
  return shown[name]
end

function UI.CloseUIAni(name, ...)
  shown[name] = nil
  closeUI(name, ...)
end

local function draw()
  if isDrawn then LongPlay.Draw() end
end

local function wait(frames)
  for _ = 1, frames do coroutine.yield() end
end

local function waitUntil(what, condition)
  for _ = 1, PATIENCE do
    if condition() then return wait(20) end
    wait(1)
  end
  error("waited in vain for " .. what)
end

local function waitFor(name)
  waitUntil(name, function() return shown[name] and not shown.Loading end)
end

local function touch(phase, x, y)
  LongPlay.Touch(0, TouchPhase[phase], {x = x, y = y})
  wait(1)
end

local function drag(x, y, toX, toY, holdFrames)
  touch("Began", x, y)
  wait(holdFrames or 0)
  for step = 1, 5 do touch("Moved", x + (toX - x) * step / 5, y + (toY - y) * step / 5) end
  touch("Ended", toX, toY)
  wait(20)
end

local function tapAt(x, y)
  touch("Began", x, y)
  touch("Ended", x, y)
end

local function tap(name, child)
  local point, root = shown[name].ui:InverseTransformCenterPoint2UIRoot(child), UIMgr.GetUIRootSize()
  tapAt(point.x + root.x / 2, point.y + root.y / 2)
  wait(20)
end

local function visit(name, action)
  tap("Hall", name)
  waitFor(name)
  action()
  draw()
  tap(name, "Panel/Close")
  waitUntil(name .. " to close", function() return not shown[name] end)
end

local function useBag(round)
  local before = Player.weapon
  drag(round % 2 == 1 and 251 or 127, 829, 140, 997, 12)
  assert(Player.weapon ~= before, "no weapon was equipped")
  for _ = 1, 3 do drag(375, 267, 375, 767) end
end

local function useShop()
  drag(575, 667, 175, 667)
  tap("Shop", "Panel/Previous")
  for _, answer in ipairs {"Panel/Cancel", "Panel/Ok"} do
    tapAt(375, 837)
    waitFor("Dialog")
    tap("Dialog", answer)
  end
  -- The bag would rightly grow by every purchase.
  assert(#Player.bag == 501, "nothing was bought")
  table.remove(Player.bag, 1)
end

local function useHeroes()
  for _ = 1, 3 do
    drag(315, 837, 435, 837)
    tapAt(565, 277)
    wait(30)
  end
end

local function useSettings(round)
  drag(503, 727, 300 + round % 2 * 100, 727)
  tap("Settings", round % 2 == 1 and "Panel/Languages/Chinese" or "Panel/Languages/English")
end

local function collectToll()
  local before = Player.gold
  tapAt(375, 867)
  waitUntil("the toll", function() return Player.gold > before end)
end

local function enterFight()
  tap("Hall", "Fight")
  waitFor("Battle")
end

local function fightToResult()
  enterFight()
  wait(200)
  draw()
  waitFor("Result")
  tap("Result", "Panel/Collect")
  draw()
  waitFor("Hall")
end

local function retreatAfter(frames)
  enterFight()
  wait(frames)
  tap("Battle", "Retreat")
  waitFor("Hall")
end

local function playRound(round)
  -- Pictures take most of the time.
  isDrawn = round <= 4 or round % 3 == 0
  Player.gold = 5000
  visit("Bag", function() useBag(round) end)
  visit("Shop", useShop)
  visit("Heroes", useHeroes)
  visit("Settings", function() useSettings(round) end)
  retreatAfter(30 + round * 37 % 300)
  fightToResult()
  collectToll()
  wait(90)
  -- Compiled code is as large as chance has made it, and keeps what it has seen alive.
  jit.flush()
  collectgarbage()
  collectgarbage()
  LongPlay.EndRound()
end

local play = coroutine.create(function()
  travel("hall")
  waitFor("Hall")
  for round = 1, LongPlay.RoundCount() do playRound(round) end
end)

EventMgr.Register(EventId.InitComplete, function()
  EventMgr.Notify(EventId.CloseLaunchPanel)
  LongPlay.EveryFrame(function()
    local isSound, failure = coroutine.resume(play)
    if coroutine.status(play) == "dead" then LuaHelper.QuitGame() end
    if not isSound then error(debug.traceback(play, failure)) end
  end)
end)
