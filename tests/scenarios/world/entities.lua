local rid

local function colorAt(x, y, z)
  local point = WorldProbe.ScreenPoint(x, y, z)
  return Scenario.Pixel(point.x, point.y)
end

local function isRed(color)
  return color[1] > 100 and color[2] < 30 and color[3] < 30
end

local function clickAt(x, y, z)
  local point = WorldProbe.ScreenPoint(x, y, z)
  touch.tap(point.x, point.y)
  wait()
end

test("a monster stands in its place in the formation", function()
  switchScene(HALL)
  local loader = SceneMgr.GetLoadEntity()
  loader:SetBaseAttrs(3, 101, 2, 2)
  loader:SetAndCalcPos(2, 3, 2, 1.5, 10, 0, 5, 90)
  rid = loader:Load()
  expectEqual(bit.rshift(rid, 16), MONSTER)
  expectNear(actorOf(rid).position, {x = 8.5, y = 0, z = 8}, 1e-4)
  expectNear(actorOf(rid).eulerAngles.y, 90, 1e-3)
end)

test("its model shows, casts a shadow and moves", function()
  waitUntil(function() return isRed(colorAt(8.5, 0.5, 8)) end, 10)
  Scenario.Screenshot("standing")
  local lit, shaded = colorAt(7.3, 0, 8), colorAt(9.7, 0, 8)
  assert(shaded[2] > 30 and shaded[2] < lit[2] - 30)

  assert(not isRed(colorAt(8.5, 2.5, 8)))
  assert(SceneMgr.PlayAnim(rid, "rise"))
  waitSeconds(1)
  Scenario.Screenshot("risen")
  assert(isRed(colorAt(8.5, 2.5, 8)) and not isRed(colorAt(8.5, 0.3, 7.5)))
end)

test("an animation calls back when it has played", function()
  local onComplete, calls = spy()
  assert(SceneMgr.PlayAnim(rid, "hop", onComplete))
  waitSeconds(0.3)
  expectEqual(calls, {})
  waitSeconds(0.4)
  expectEqual(calls, {{}})
  assert(SceneMgr.PlayAnim(rid, "idle"))
end)

test("a click on its box reaches the first callback of its kind", function()
  -- A slider without limits would draw the camera to the origin during the press.
  SceneMgr.StopCamSlider()
  local onClick, clicks = spy()
  SceneMgr.RegisterClick(MONSTER, onClick)
  SceneMgr.RegisterClick(MONSTER, error)
  expectLog("Click entity register repeat, entityType = Monster")
  clickAt(8.5, 0.5, 8)
  expectEqual(clicks, {})

  SceneMgr.AddEntityBoxCollider(rid, 0, 0.5, 0, 1, 1, 1)
  SceneMgr.AddEntityBoxCollider(spawn {kind = HERO, id = 102, x = 6.5, z = 8}, 0, 0.5, 0, 1, 1, 1)
  clickAt(8.5, 0.5, 8)
  clickAt(6.5, 0.5, 8)
  clickAt(10.5, 0.5, 8)
  expectEqual(clicks, {{rid, 101}})

  SceneMgr.UnRegisterClick(MONSTER)
  SceneMgr.RegisterClick(MONSTER, function(...)
    SceneMgr.UnRegisterClick(MONSTER)
    onClick("once", ...)
  end)
  clickAt(8.5, 0.5, 8)
  clickAt(8.5, 0.5, 8)
  expectEqual(clicks, {{rid, 101}, {"once", rid, 101}})
end)

test("its looks can be changed", function()
  SceneMgr.SwitchEntityAppearance(rid, HAT)
  SceneMgr.SwitchEntityModel(rid, BLUE)
  assert(actorOf(rid, "Blue/Body/Hat") and not actorOf(rid, "Red"))
  SceneMgr.RemoveEntityAppearance(rid, HAT)
  assert(not actorOf(rid, "Blue/Body/Hat"))
  SceneMgr.SetActorEntityActive(rid, false)
  expectEqual({actorOf(rid).object.activeSelf, actorOf(rid, "Blue").object.activeSelf}, {true, false})
  SceneMgr.SetEntityScale(rid, 2, 3, 4)
  expectEqual(actorOf(rid).localScale, {x = 2, y = 3, z = 4})
end)

test("effects play on it, over it and on the ground below it", function()
  local host = spawn {x = 1, y = 5, z = 1}
  local playId = SceneMgr.PlayEntityFx(host, SPARK)
  waitUntil(function() return actorOf(host).childCount == 2 end)
  SceneMgr.StopEntityFx(host, playId, 200)
  wait(3)
  expectEqual(actorOf(host).childCount, 2)
  wait(6)
  expectEqual(actorOf(host).childCount, 1)

  WorldProbe.SetGroundHeight(2)
  local pos = {x = 1, y = 7, z = 3}
  assert(SceneMgr.AdjustPosHeight(pos) == pos)
  expectEqual(pos, {x = 1, y = 2, z = 3})
  SceneMgr.ShowEntityShadow(host, SPARK)
  SceneMgr.PlaySceneFxAtEntityPoint(host, SPARK)
  SceneMgr.PlaySceneFxAtEntityPoint(host, 404)
  wait(3)
  expectNear(actorOf(host):GetChild(1).position, {x = 1, y = 2, z = 1}, 1e-4)
  expectNear(SceneObject.Find("Fx").transform:GetChild(0).position, {x = 2, y = 8, z = 0.9}, 1e-4)
end)

test("the camera goes to an entity, within the scene's range", function()
  SceneMgr.SetEntityPos(rid, 12, -1, 0)
  CameraMgr.SetCameraXYPos(rid)
  expectEqual(SceneObject.Find("MainCamera").transform.position, {x = 10, y = 0, z = -2})
end)

test("a drag moves the camera only while the slider is on", function()
  local camera = SceneObject.Find("MainCamera").transform
  local function dragLeft()
    local before = camera.position.x
    touch.down(600, 600)
    for x = 500, 100, -100 do touch.move(x, 600) end
    touch.up(100, 600)
    return camera.position.x - before
  end
  SceneMgr.BeginCamXYSlider(30, 0, 0, 12, 0)
  expectNear(dragLeft(), 2, 1e-3)
  SceneMgr.BeginCamXYSlider(30, 0, 0, 20, 0)
  SceneMgr.StopCamSlider()
  expectEqual(dragLeft(), 0)
end)

test("every entity of a kind casts", function()
  SceneMgr.MuitlPlayAnims(HERO, "Cheer")
  expectLog("ActionSet is not exist with name = Cheer")
  expectNoLog("Cheer")
end)

test("an unknown rid is an error line", function()
  for _, name in ipairs {
    "SwitchEntityModel", "SwitchEntityAppearance", "RemoveEntityAppearance", "ShowEntityShadow", "StopEntityFx",
    "PlaySceneFxAtEntityPoint",
  } do
    SceneMgr[name](5, 1)
    expectLog("Entity is not found, rid = 5")
  end
  expectEqual({SceneMgr.PlayEntityFx(5, SPARK), SceneMgr.PlayAnim(6, "idle")}, {-1, false})
  expectLog("Entity is not found, rid = 5")
  SceneMgr.ActiveEntityAI(5)
  expectLog("Active ai failed, Entity is not found, rid = 5")
  SceneMgr.ActiveEntityAI(spawn {kind = 5})
  expectLog("Active ai failed, Entity missing AI components")
end)

test("the avatar command shows its request to the scripts", function()
  local heard = record(61)
  WorldProbe.SendEmptyAvatarCmd()
  expectLog("Hero cfg is not found, cfgId = 0")
  expectEqual(type(heard[1][1]), "userdata")
end)

test("a loader needs a request, and is free for the next inside its own Load", function()
  local loader = EntityLoader.New()
  expectFailure("no request", loader.SetPos, loader, 1, 2, 3)
  loader:Begin()
  loader:SetAppearanceId(404)
  expectLog("Appearance cfg not found, id = 404")
  expectEqual(loader:Load(), 0)
  expectLog("Hero cfg is not found, cfgId = 0")
  expectFailure("no request", loader.Load, loader)

  EventMgr.Register(5209, function()
    loader:Begin()
    loader:SetBaseAttrs(HERO, 101, 1, 1)
    loader:SetPos {x = 4, y = 5, z = 6}
  end)
  loader:Begin()
  loader:SetBaseAttrs(1, 101, 1, 1)
  loader:SetPosAndRotation(1, 2, 3, 0, 180, 0)
  local avatar = loader:Load()
  assert(not UserMgr.IsAvatarDead())
  expectEqual({actorOf(avatar).position, actorOf(avatar).eulerAngles.y}, {{x = 1, y = 2, z = 3}, 180})
  expectEqual(actorOf(loader:Load()).position, {x = 4, y = 5, z = 6})
end)
