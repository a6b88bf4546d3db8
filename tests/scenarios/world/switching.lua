local UNLIT, LOST_BUNDLE, LOST_SCENE, NO_ROW = 4, 5, 6, 7
fixture.rows("Scene", {
  {id = UNLIT, resId = HALL, camView = 1, disabledShadows = 1, shadowDistance = 9},
  {id = LOST_BUNDLE, resId = LOST_BUNDLE, camView = 1},
  {id = LOST_SCENE, resId = LOST_SCENE, camView = 1},
  {id = NO_ROW, resId = 404},
})
fixture.rows("SceneRes", {
  {id = LOST_BUNDLE, assetPath = "Nowhere", assetName = "Nowhere"},
  {id = LOST_SCENE, assetPath = "Arena", assetName = "Nowhere"},
})

local heard = {}
atStart(function()
  for id = 5055, 5063 do
    if id ~= 5057 and id ~= 5061 then
      EventMgr.Register(id, function(_, ...) heard[#heard + 1] = table.concat({id, ...}, " ") end)
    end
  end
end)

local function takeEvents()
  local events = heard
  heard = {}
  return events
end

local function waitForSwitch()
  waitUntil(function() return not SceneMgr.IsSwitchingScene() end)
end

test("the first switch needs no loading screen", function()
  assert(SceneMgr.SwitchScene(HALL))
  waitForSwitch()
  expectEqual(takeEvents(), {"5055 2", "5058 2", "5059 2", "5060 2", "5062 2", "5063 2"})
  assert(SceneObject.Find("HallFloor"))
end)

test("the second waits for it, and refuses a third meanwhile", function()
  local rid = spawn {}
  EventMgr.NotifyFromLua(5051, FIELD)
  waitSeconds(2)
  expectEqual(SceneMgr.SwitchScene(HALL), false)
  expectLog("[SceneMgr] Switching scenes 3!")
  expectEqual(takeEvents(), {"5055 3", "5056 3 100"})
  assert(SceneObject.Find("HallFloor") and actorOf(rid) and WorldProbe.View())

  EventMgr.NotifyFromLua(5057)
  wait(2)
  expectEqual(WorldProbe.View(), false)
  waitForSwitch()
  expectEqual(takeEvents(), {"5058 3", "5059 3", "5060 3", "5062 3", "5063 3"})
  assert(SceneObject.Find("ArenaFloor") and not SceneObject.Find("HallFloor") and not SceneObject.Find(tostring(rid)))
  assert(WorldProbe.IsBundleOpen("Arena") and not WorldProbe.IsBundleOpen("Hall"))
end)

test("unknown rows are refused", function()
  assert(not SceneMgr.SwitchScene(404) and not SceneMgr.SwitchScene(NO_ROW) and not SceneMgr.IsSwitchingScene())
  for _, text in ipairs {"invalid sceneId：", "invalid sceneResId："} do
    local line = expectLog(text)
    assert(line:sub(-#text) == text, line)
  end
  expectEqual(takeEvents(), {})
end)

test("the row sets the camera, the light and the shadows", function()
  switchScene(HALL)
  local mask = WorldProbe.Lighting()
  assert(mask > 0 and mask % 2 == 1)
  expectEqual(SceneObject.Find("MainCamera").transform.position, {x = 8.5, y = 10, z = -2})
  for id, expected in pairs {
    [HALL] = {true, 6, mask, 30},
    [FIELD] = {true, 6 * 1334 / 750, mask, 0},
    [ARENA] = {false, 50, mask, 30},
    [UNLIT] = {true, 1, 0, 0},
  } do
    switchScene(id)
    local isOn, isOrthographic, size = WorldProbe.View()
    assert(isOn)
    expectNear({isOrthographic, size, WorldProbe.Lighting()}, expected, 1e-4)
  end
end)

test("a scene that cannot be loaded goes through every stage, and the next switch undoes only what was done", function()
  for id, line in pairs {[LOST_BUNDLE] = "LoadAssetError", [LOST_SCENE] = "has no scene"} do
    switchScene(HALL)
    takeEvents()
    switchScene(id)
    expectLog(line)
    expectEqual(#takeEvents(), 7)
    switchScene(HALL)
    assert(not WorldProbe.IsBundleOpen("Arena"))
  end
  expectLog("cached bundle is null!")
end)

test("the end of one switch may begin the next", function()
  local function onComplete()
    EventMgr.UnRegister(5063, onComplete)
    assert(SceneMgr.SwitchScene(HALL))
  end
  EventMgr.Register(5063, onComplete)
  assert(SceneMgr.SwitchScene(ARENA))
  EventMgr.NotifyFromLua(5057)
  waitSeconds(2)
  assert(SceneMgr.IsSwitchingScene() and SceneObject.Find("ArenaFloor"))
  EventMgr.NotifyFromLua(5057)
  waitForSwitch()
end)

test("every background shows until the next switch, one from the pool's spares too", function()
  SceneMgr.CacheModelAsset(RED, 1)
  wait(5)
  SceneMgr.LoadSceneBackGround(RED)
  SceneMgr.LoadSceneBackGround(BLUE)
  SceneMgr.LoadSceneBackGround(404)
  expectLog("Model cfg not found, id = 404")
  assert(SceneObject.Find("Red") and SceneObject.Find("Blue"))

  assert(SceneMgr.SwitchScene(ARENA))
  SceneMgr.LoadSceneBackGround(HAT)
  EventMgr.NotifyFromLua(5057)
  waitForSwitch()
  assert(SceneObject.Find("Hat") and not SceneObject.Find("Red") and not SceneObject.Find("Blue"))
  switchScene(HALL)
  assert(not SceneObject.Find("Hat"))
end)

test("a switch while a hundred models load gives no entity the wrong one", function()
  for frames = 0, 3 do
    assert(SceneMgr.SwitchScene(frames % 2 == 0 and ARENA or HALL))
    local blues = {}
    local function fill()
      for i = 1, 100 do blues[i] = spawn {id = 102} end
    end
    local function crowd()
      for _ = 1, 100 do
        local loader = SceneMgr.GetLoadEntity()
        loader:SetBaseAttrs(MONSTER, 101, 1, 2)
        loader:SetAppearanceId(HAT)
        loader:Load()
      end
    end
    -- The reds come a different number of frames before the old world goes, and the blues right after it.
    if frames == 0 then EventMgr.Register(5058, crowd) else crowd() end
    EventMgr.Register(5059, fill)
    wait(math.max(frames - 1, 0))
    EventMgr.NotifyFromLua(5057)
    waitForSwitch()
    EventMgr.UnRegister(5059, fill)
    if frames == 0 then EventMgr.UnRegister(5058, crowd) end

    for _, rid in ipairs(blues) do
      expectEqual({actorOf(rid).childCount, actorOf(rid):GetChild(0).name}, {1, "Blue"})
    end
    expectEqual(SceneObject.Find("Entities").transform.childCount, 100)
    assert(not SceneObject.Find("Red") and not SceneObject.Find("Hat"))
  end
  expectNoLog("recycle repeat")
end)
