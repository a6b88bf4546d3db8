local BUILDING, ADDED = 6, 5211
fixture.rows("Buildings", {{id = 30, name = "block", modleID = 2}})
fixture.rows("UI", {{assetName = "Billboard", assetPath = "Models", layer = "Billboard"}})

test("without its template a building has no billboard, and the pool stays empty", function()
  local added = record(ADDED)
  assert(spawn {kind = BUILDING, id = 30} > 0)
  expectLog("Billboard")
  expectEqual(added, {})
  BillboardMgr.StopEffect(0, 1)
  expectLog("Stop Billboard fx error：id = 0, range = 0--1")
end)
