local BUILDING, ADDED = 6, 5211
fixture.rows("Buildings", {{id = 30, name = "block", modleID = 2}})
element "Billboard" {
  row = {layer = "Billboard"},
  box("Plate", 0, 0, 160, 60) {component "Image" {color = "#008000"}},
  box("Time", 0, 0, 160, 60) {component "UIText" {fontSize = 30}},
  box("Bar", 0, -40, 160, 12) {component "UIImage" {imageType = "Filled"}},
}

local added, rids = nil, {}

local function build(x) return spawn {kind = BUILDING, id = 30, x = x, z = 8} end

-- The panel also holds the health bars.
local function plates()
  local found = {}
  for _, child in ipairs(shownOn("Billboard")) do
    if child:Find("Plate") then found[#found + 1] = child end
  end
  return found
end

local function plate(id) return plates()[id + 1] end

local function expectOver(id, x)
  local point = WorldProbe.ScreenPoint(x, 0, 8)
  expectNear(plate(id).localPosition, {x = point.x - 375, y = point.y - 667, z = 0}, 0.1)
end

test("an id outside the pool is an error line", function()
  BillboardMgr.SetElementText(0, "Time", "")
  expectLog("Set Billboard text error：id = 0, range = 0--1")
  BillboardMgr.PlayEffect(-1, 1)
  expectLog("Play Billboard fx error：id = -1, range = 0--1")
end)

test("each building gets one billboard, and a freed one goes to the next", function()
  switchScene(HALL)
  added = record(ADDED)
  spawn {x = 8, z = 12}
  for i = 1, 3 do rids[i] = build(4 + 2 * i) end
  expectEqual(take(added), {{rids[1], 30, 0}, {rids[2], 30, 1}, {rids[3], 30, 2}})
  PreviewProbe.AddBillboard(rids[1])
  expectLog("[BillboardMgr] Billboard is exist or loading!")
  PreviewProbe.RemoveEntity(rids[2])
  expectEqual(#plates(), 2)
  rids[2] = build(8.2)
  expectEqual({take(added), #plates()}, {{{rids[2], 30, 1}}, 3})
  expectOver(1, 8.2)
end)

test("it follows its building, unless that one's movement is locked", function()
  PreviewProbe.LockEntity(rids[1])
  PreviewProbe.MoveEntity(rids[1], {x = 6.5, y = 0, z = 8})
  wait()
  expectOver(0, 6)
  PreviewProbe.UnlockEntity(rids[1])
  wait()
  expectOver(0, 6.5)
end)

test("its children take texts, countdowns and fills", function()
  local now, done, calls = TimeMgr.serverSecond, spy()
  BillboardMgr.SetElementText(0, "Time", "Mine")
  BillboardMgr.BeginAutoCoundown(1, "Time", now + 10, "{0} s")
  BillboardMgr.BeginAutoFillMount(1, "Bar", now - 1, now + 1, false, done)
  BillboardMgr.BeginAutoFillMount(2, "Bar", now, now + 2, false, done)
  BillboardMgr.StopAutoFillMount(2, "Bar")
  BillboardMgr.SetElementActive(2, "Plate", false)
  expectEqual(PreviewProbe.Fill(plate(1):Find("Bar")), 0.5)
  waitSeconds(2.5)
  Scenario.Screenshot("billboards")
  expectEqual({PreviewProbe.Text(plate(0):Find("Time")), PreviewProbe.Text(plate(1):Find("Time"))}, {"Mine", "8 s"})
  expectEqual({calls, plate(2):Find("Plate").object.activeSelf}, {{{}}, false})

  BillboardMgr.SetElementActive(0, "None", false)
  BillboardMgr.SetElementText(0, "None", "")
  expectLog("Billboard child is not found: name = None")
  BillboardMgr.SetElementText(0, "Plate", "")
  expectLog("[BillboardMgr] UIText is not found， uiName = Plate")
end)

test("billboards go with the scene, and with a building that is removed on the news of its billboard", function()
  switchScene(ARENA)
  expectEqual(plates(), {})
  EventMgr.Register(ADDED, function(_, rid) PreviewProbe.RemoveEntity(rid) end)
  expectEqual(build(8), 0)
  wait()
  expectEqual(plates(), {})
end)
