-- A small world: three scenes, the heroes 101 (a red block) and 102 (a blue one), a hat and an effect.
local ffi = require "ffi"

HALL, FIELD, ARENA = 2, 3, 100
HERO, MONSTER = 2, 3
RED, BLUE, HAT, SPARK = 1, 2, 3, 4

local function floats(list)
  return ffi.string(ffi.new("float[?]", #list, list), #list * 4)
end

-- A model of one cube of side 1. It rests in "idle", climbs 2 a second in "rise", and plays "hop" once, in 0.5 s.
local function block(path, color)
  local corners, normals = {}, {}
  for axis = 0, 2 do
    for side = -1, 1, 2 do
      for _, corner in ipairs {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}} do
        local at = #corners
        for i, value in ipairs {side, corner[1] * side, corner[2]} do
          corners[at + (axis + i - 1) % 3 + 1] = value / 2
          normals[at + (axis + i - 1) % 3 + 1] = i == 1 and side or 0
        end
      end
    end
  end
  local bytes, views, accessors = "", {}, {}
  local function add(type, width, list, min, max)
    views[#views + 1] = {buffer = 0, byteOffset = #bytes, byteLength = #list * 4}
    accessors[#views] =
      {bufferView = #views - 1, componentType = 5126, type = type, count = #list / width, min = min, max = max}
    bytes = bytes .. floats(list)
    return #views - 1
  end
  local function clip(name, seconds, rise)
    local times = add("SCALAR", 1, {0, seconds}, {0}, {seconds})
    return {
      name = name,
      samplers = {{input = times, output = add("VEC3", 3, {0, 0.5, 0, 0, 0.5 + rise, 0})}},
      channels = {{sampler = 0, target = {node = 0, path = "translation"}}},
    }
  end
  local attributes = {POSITION = add("VEC3", 3, corners), NORMAL = add("VEC3", 3, normals)}
  local animations = {clip("idle", 1, 0), clip("rise", 2, 4), clip("hop", 0.5, 1)}
  fixture.file(path .. "Data.bin", bytes)
  fixture.json(path .. ".gltf.json", {playOnce = {"hop"}})
  fixture.json(path .. ".gltf", {
    asset = {version = "2.0"},
    scenes = {{nodes = {0}}},
    nodes = {{name = "Body", mesh = 0, translation = {0, 0.5, 0}}},
    meshes = {{name = "Cube", primitives = {{attributes = attributes, material = 0}}}},
    materials = {{pbrMetallicRoughness = {baseColorFactor = color}}},
    animations = animations,
    accessors = accessors,
    bufferViews = views,
    buffers = {{uri = path:match("[^/]+$") .. "Data.bin", byteLength = #bytes}},
  })
end

block("bundles/Models.bundle/Red", {1, 0, 0, 1})
block("bundles/Models.bundle/Blue", {0, 0, 1, 1})
fixture.json("bundles/Models.bundle/Hat.json", node "Hat" {})
fixture.json("bundles/Models.bundle/Spark.json", node "Spark" {})

-- A white floor whose top is at height 0, under a light that throws shadows towards +x.
for _, name in ipairs {"Hall", "Arena"} do
  block("bundles/" .. name .. ".bundle/Slab", {1, 1, 1, 1})
  fixture.json("bundles/" .. name .. ".bundle/" .. name .. ".json", {type = "Scene", objects = {
    node(name .. "Floor") {
      position = {8, -0.5, 8}, scale = {14, 1, 14},
      component "MeshRenderer" {mesh = {ref = "Slab#mesh/Cube"}},
    },
    node "Sun" {tag = "MainLight", rotation = {35, 90, 0}, "Light"},
  }})
end

local function lookingDown(row)
  row.camPos, row.camRotation = "8.5_10_-2", "45_0_0"
  row.disabledShadows, row.shadowDistance = row.disabledShadows or 1, 30
  row.lightCullingMask = "Default,Player,Monster"
  return row
end

fixture.rows("Scene", {
  lookingDown {id = HALL, resId = HALL, type = 2, camView = 6, camRange = "0,0,10,5"},
  lookingDown {id = FIELD, resId = ARENA, type = 100, camView = 6, isOrthFitWidth = 1, disabledShadows = 0},
  lookingDown {id = ARENA, resId = ARENA, type = 100, camType = 1, camView = 50},
})
fixture.rows("SceneRes", {
  {id = HALL, assetPath = "Hall", assetName = "Hall"},
  {id = ARENA, assetPath = "Arena", assetName = "Arena"},
})
fixture.rows("Model", {
  {id = RED, assetPath = "Models", assetName = "Red"},
  {id = BLUE, assetPath = "Models", assetName = "Blue"},
  {id = HAT, assetPath = "Models", assetName = "Hat"},
})
fixture.rows("Appearance", {{id = HAT, posType = 100, modelId = HAT, hangPoint = "Body"}})
fixture.rows("Effect", {{id = SPARK, assetPath = "Models", assetName = "Spark", scale = "1_1_1", offset = "1_2_3"}})
fixture.rows("Text", {{id = "block"}})
fixture.rows("Action", {{id = 1}})
fixture.rows("Range", {{id = 1, rangeSize1 = 10}})
for id, model in pairs {[101] = RED, [102] = BLUE} do
  fixture.rows("Hero", {
    {id = id, name = "block", baseModleID = model, hPCoefficient = 1, aTKCoefficient = 0.1, actionID = 1},
  })
  for level = 1, 2 do
    fixture.rows("HeroLevel", {
      {levelId = id * 100 + level, size = "0.5,1", viewRangeID = 1, atkSpeed = 1, moveSpeed = 2},
    })
  end
end

-- Declares the action sets Move, Die and Swing, which hits within range 2, and those in the XML `more`.
function actionSets(more)
  fixture.rows("BattleGlobalConfig", {{id = "ActionSetFiles", strArrData = "Battle/sets"}})
  fixture.file("data/Battle/sets.xml", [[<skill_action>
    <action_set name="Move" type="AST_ACT"><action type="ActionSkillMove"/></action_set>
    <action_set name="Die" type="AST_ACT"><action type="ActionHitedMove">
      <property name="move_dis" ctype="float" value="2"/><property name="time" ctype="float" value="0.3"/>
    </action></action_set>
    <action_set name="Swing" type="AST_ACT"><action type="ActionAttack">
      <property name="rangeID" ctype="int" value="2"/><property name="times" ctype="int" value="1"/>
    </action></action_set>
  ]] .. (more or "") .. "</skill_action>")
end

-- Waits until the switch is over, and answers for the loading screen.
function switchScene(id)
  assert(SceneMgr.SwitchScene(id))
  EventMgr.NotifyFromLua(5057)
  waitUntil(function() return not SceneMgr.IsSwitchingScene() end)
end

-- Makes an entity, a monster 101 unless told otherwise, and returns its rid.
function spawn(how)
  local loader = SceneMgr.GetLoadEntity()
  local kind = how.kind or MONSTER
  loader:SetBaseAttrs(kind, how.id or 101, 1, how.camp or kind - 1)
  loader:SetFightingVal(how.hp or 100)
  loader:SetPos(how.x or 0, how.y or 0, how.z or 0)
  return loader:Load()
end

-- The transform of an entity's actor, or of what lies at that path below it.
function actorOf(rid, path)
  local root = SceneObject.Find(tostring(rid)).transform
  if path then return root:Find(path) end
  return root
end
