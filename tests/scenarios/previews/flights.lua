local COIN, LOST, UNKNOWN = 1, 2, 3
fixture.rows("UIFx", {
  {id = COIN, assetPath = "Coin", assetName = "Coin", scale = "1_1_1"},
  {id = LOST, assetPath = "Coin", assetName = "Lost", scale = "1_1_1"},
})
fixture.json("bundles/Coin.bundle/Coin.json", box("Coin", 0, 0, 40, 40) {component "Image" {color = "#FFCC00"}})
window "Bag" {box("Chest", -200, -400) {"Image"}, box("Purse", 250, 500) {"Image"}}

local ui

-- Starts a flight from the chest to the purse. The list gets "count" or "count last" for an icon, and "done".
local function fly(fxId, count, onEach)
  local heard, id = {}, nil
  id = RewardFlyMgr.BeginFlyFromUI(fxId, ui, "Chest", ui, "Purse", 0.3, count, function(groupId)
    expectEqual(groupId, id)
    table.insert(heard, "done")
  end, function(groupId, landed, isLast)
    expectEqual(groupId, id)
    table.insert(heard, landed .. (isLast and " last" or ""))
    if onEach then onEach(id) end
  end)
  return heard, id
end

test("three icons start a frame apart at the chest, and land in the purse", function()
  switchScene(HALL)
  ui = open("Bag")
  local heard = fly(COIN, 3)
  for count = 1, 3 do
    wait()
    expectEqual(#shownOn("Info"), count)
  end
  local first = shownOn("Info")[1]
  expectNear(first.localPosition, {x = -200, y = -400, z = 0}, 65)
  waitSeconds(0.7)
  Scenario.Screenshot("coins")
  waitUntil(function() return #heard == 4 end)
  expectNear(first.localPosition, {x = 250, y = 500, z = 0}, 0.01)
  waitSeconds(1)
  expectEqual(heard, {"1", "2", "3 last", "done"})
  expectEqual(shownOn("Info"), {})
end)

test("a count below 1 sends one icon", function()
  local heard = fly(COIN, -3)
  waitSeconds(2)
  expectEqual(heard, {"1 last", "done"})
end)

test("stopping lands what flies, ends the launching, and leaves other requests alone", function()
  local heard, id = fly(COIN, 10)
  local other = fly(COIN, 1)
  wait(2)
  RewardFlyMgr.StopFlyEffect(LOST, id)
  expectEqual(heard, {})
  local icon = shownOn("Info")[1]
  RewardFlyMgr.StopFlyEffect(COIN, id)
  expectEqual({heard, other}, {{"1", "2 last", "done"}, {}})
  local scale = icon.localScale
  waitSeconds(2)
  expectEqual(icon.localScale, scale)
  expectEqual({heard, other}, {{"1", "2 last", "done"}, {"1 last", "done"}})

  heard = fly(COIN, 3)
  PreviewProbe.StopAllFlights()
  wait(5)
  expectEqual({heard, shownOn("Info")}, {{"done"}, {}})
end)

test("an icon without a row or a template counts as landed, and the request still ends once", function()
  for fxId, line in pairs {[UNKNOWN] = "GetById Failed", [LOST] = "Lost"} do
    local heard = fly(fxId, 2)
    wait(3)
    expectEqual(heard, {"1", "2 last", "done"})
    expectLog(line)
    expectLog(line)
  end
end)

test("a callback may stop its flight, start another, or fail", function()
  local again
  local heard = fly(COIN, 3, function(id)
    again = again or fly(COIN, 1)
    RewardFlyMgr.StopFlyEffect(COIN, id)
  end)
  local failed = fly(COIN, 1, function() error("spilt") end)
  waitSeconds(4)
  expectEqual({heard, again, failed}, {{"1", "2", "3 last", "done"}, {"1 last", "done"}, {"1 last", "done"}})
  expectLog("spilt")
end)

test("a flight from an entity starts where the camera shows it", function()
  local done, calls = spy()
  local id = RewardFlyMgr.BeginFlyFromEntity(COIN, spawn {x = 6, z = 8}, 1, 2, ui, "Purse", 0.1, 1, done)
  wait()
  local point = WorldProbe.ScreenPoint(7, 2, 8)
  expectNear(shownOn("Info")[1].localPosition, {x = point.x - 375, y = point.y - 667, z = 0}, 50)
  waitSeconds(2)
  expectEqual(calls, {{id}})
end)

test("a missing entity, child or window refuses the request; one under way outlives its window", function()
  local function expectRefused(line, id)
    expectEqual(id, 0)
    expectLog("[RewardFlyMgr] " .. line)
  end
  expectRefused("Rid is invalid, rid = 5", RewardFlyMgr.BeginFlyFromEntity(COIN, 5, 0, 0, ui, "Purse", 1, 1))
  expectRefused("Src ui is not found!", RewardFlyMgr.BeginFlyFromUI(COIN, ui, "None", ui, "Purse", 1, 1))
  expectRefused("Dst ui is not found!", RewardFlyMgr.BeginFlyFromPos(COIN, 0, 0, nil, "Purse", 1, 1))
  local heard = fly(COIN, 1, function() UIMgr.DestroyUI("Bag") end)
  waitSeconds(2)
  expectEqual(heard, {"1 last", "done"})
  expectRefused("Dst ui is not found!", RewardFlyMgr.BeginFlyFromPos(COIN, 0, 0, ui, "Purse", 1, 1))
end)
