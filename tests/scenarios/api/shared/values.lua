-- Random values: sensible ones of each kind that exports.lua names, and wild ones. Add `f`, the callback, yourself.
local random = math.random
local values = {WINDOWS = {"Stage", "Dialog", "Tab"}, isReckless = false}

local function pick(list) return list[random(#list)] end
local function oneOf(...)
  local list = {...}
  return function() return pick(list) end
end
local function between(least, most) return function() return random(least, most) end end

-- The latest results by kind. They stay when they die.
local seen = {}

function values.remember(kind, value)
  local list = seen[kind] or {last = 0}
  seen[kind], list.last = list, list.last % 12 + 1
  list[list.last] = value
  return value
end

local function recent(kind)
  return function() return seen[kind] and pick(seen[kind]) end
end

local function latest(kind)
  return function() return seen[kind] and random() < 0.8 and seen[kind][seen[kind].last] or recent(kind)() end
end

local function isAlive(object) return object and not tostring(object):find("destroyed") end
values.isAlive = isAlive

local kinds = {
  nothing = function() end,
  flag = function() return random() < 0.7 end,
  small = between(0, 5),
  count = between(0, 40),
  milliseconds = between(0, 1500),
  x = function() return random() * 12 - 2 end,
  length = between(-100, 400),
  share = function() return random() end,
  seconds = oneOf(0, 0.05, 0.2, 0.5, 2),
  soon = function() return TimeMgr.clientStartup + random(0, 2000) end,
  id = recent "number",
  text = oneOf("Hello", "two\nlines", "你好", "مرحبا abc", "<color=#ff0000><b>rich</color>", "<size=900>a", "<sprite=3>"),
  key = oneOf("a", "b", "soundVolume", ""),
  format = oneOf("{0}", "{0:D2}:{1:D2}", "{2} {0:F1}", "{0,9:N3}", "{", "{0:D999999999}", "{0,999999999}"),
  textId = oneOf("hello", "score"),
  color = oneOf("#F00", "00FF0080", "0000FF", "#FFF8", "#12345", "zzzzzz"),
  sprite = oneOf("red", "frame", "n4", GREEN_ICON, HALVES, DISC),
  picture = oneOf(SKY, SKY, GREEN_ICON),
  layerName = oneOf("Default", "UI", "Monster", "Preview"),
  className = oneOf("Component", "Transform", "UIBehaviour", "UIEventBase"),
  objectName = oneOf("MainCamera", "UIRoot", "Stage", "Ok", "Content", "Body", "Terrain", "MainLight"),
  hook = oneOf("UI._CreateLuaUI", "UI._OnUILoadEnd", "UI._OnUIEvent", "UI.CloseUIAni", "UI.DestroyUI", "UI.OpenUI"),
  windowName = oneOf(unpack(values.WINDOWS)),
  addedName = oneOf("Added", "Extra", "Cell0", "Ok"),
  item = oneOf("Cell", "Cell", "Card"),
  pointerEvent = between(1, 11),
  animation = oneOf("open", "close", "blink"),
  clip = oneOf("hop", "idle", "rise"),
  loop = oneOf(0, 0, 1, 2),
  ease = between(-1, 35),
  scene = oneOf(HALL, FIELD, ARENA),
  model = oneOf(RED, BLUE, HAT, HAT, BACKDROP),
  pose = between(1, 2),
  billboard = between(0, 2),
  billboardPart = oneOf("Time", "Bar"),
  effect = oneOf(SPARK),
  hero = between(101, 102),
  entityKind = oneOf(1, 2, 2, 3, 3, 4, 5, 6, 7),
  actionSet = oneOf("Swing", "Shoot", "Die", "Move"),
  table = function() return {name = "self", [1] = 2} end,
}
values.kinds = kinds

function kinds.vector() return {x = values.of "x", y = values.of "x", z = values.of "x"} end
function kinds.rotation() return {x = values.of "share", y = values.of "share", z = 0, w = values.of "share"} end

local QUIT_GAME = 5307
local EVENTS = {{1, 3}, {51, 61}, {101, 106}, {5001, 5005}, {5051, 5064}, {5101, 5108}, {5151, 5153}, {5201, 5215},
                {5301, 5310}, {5351, 5356}}

function kinds.event()
  local id = random(unpack(pick(EVENTS)))
  return id == QUIT_GAME and 9000 or id
end

local children = {"Added", "Extra", "Cell0", "Cell1/Label", "Card0", "Stage", "Tab", "_Mask"}
local lastWidget = "Ok"
for widget, names in pairs(CHILDREN) do
  kinds[widget] = function()
    lastWidget = pick(random() < 0.9 and names or children)
    return lastWidget
  end
  for _, name in ipairs(names) do table.insert(children, name) end
end
table.sort(children)

function kinds.child()
  local chance = random()
  return chance < 0.3 and lastWidget or chance < 0.4 and lastWidget .. "/Content" or pick(children)
end

local function actorFor(rid) return SceneObject.Find(tostring(rid)) end

function kinds.rid()
  local rid
  for _ = 1, 4 do
    rid = recent "rid"()
    if actorFor(rid) then break end
  end
  return rid
end

function kinds.window()
  if random() < 0.05 then return recent "UIBehaviour"() end
  local first, second = UI.windows.Stage, UI.windows.Dialog
  if random() < 0.25 then first, second = second, first end
  return first and isAlive(first.ui) and first.ui or second and second.ui
end

-- Somewhere in a window or an actor, or anywhere at all once the run is reckless.
function kinds.transform()
  local earlier = recent "Transform"()
  if earlier and random() < 0.3 then return earlier end
  local window, actor = kinds.window(), actorFor(kinds.rid())
  local at = values.isReckless and pick(ApiProbe.ActiveRoots()) or
             random() < 0.5 and actor and actor.transform or isAlive(window) and window.transform
  while at and at.childCount > 0 and random() < 0.7 do at = at:GetChild(random(at.childCount) - 1) end
  return at and values.remember("Transform", at) or nil
end

-- What the methods of each class are called on.
kinds.UIEventBase, kinds.UIBase, kinds.UIBehaviour = kinds.window, kinds.window, kinds.window
kinds.Transform, kinds.UIEventHandler = kinds.transform, recent "UIEventHandler"
kinds.UIPreviewBase, kinds.UIPreview = latest "UIPreview", latest "UIPreview"
function kinds.Component() return random() < 0.5 and kinds.window() or kinds.transform() end

function kinds.renderTarget()
  local view = kinds.UIPreview()
  return isAlive(view) and view.renderTarget or nil
end

function kinds.SceneObject()
  local transform = kinds.transform()
  return isAlive(transform) and values.remember("SceneObject", transform.object) or recent "SceneObject"()
end

function kinds.EntityLoader()
  if seen.EntityLoader and random() < 0.8 then return latest "EntityLoader"() end
  local loader = random() < 0.5 and EntityLoader.New() or EntityLoader.BeginLoad()
  loader:Begin()
  loader:SetBaseAttrs(kinds.entityKind(), kinds.hero(), 1, random(2))
  return values.remember("EntityLoader", loader)
end

local wildNumber = oneOf(0 / 0, 0 / 0, 1 / 0, -1 / 0, 0, -1, -2, 0.5, 1e-30, -1e-44, 255, 1000, 65536, 1e6, 1e9, -1e9,
                         2 ^ 31 - 1, 2 ^ 31 - 2, -2 ^ 31, 2 ^ 53, 1e19, 1e30, 3e38, -3e38, 1e300,
                         0x7FFFFFFFFFFFFFFFLL, -0x7FFFFFFFFFFFFFFFLL - 1, -1ULL)
values.wildNumber = wildNumber
local wildText = oneOf("", "", "/", "..", "../..", "Ok/", "//", "\0", "\255\254", "7", "nan", "%s%n", "{0}{9}",
                       ("long "):rep(400))
local function fail() error("a metamethod fails") end
local hostile = setmetatable({}, {__index = fail, __newindex = fail, __tostring = fail, __call = fail, __eq = fail})

function kinds.any()
  return pick {
    wildNumber, wildNumber, wildText, kinds.nothing, kinds.flag, kinds.f, kinds.table, kinds.vector, kinds.child,
    kinds.small, kinds.window, kinds.transform, recent "UIBehaviour", recent "SceneObject", recent "Object",
    oneOf(hostile, {}, LangType.English, io.stdout, coroutine.create(fail), require("ffi").new("int[1]")),
  }()
end

-- These are never wild: they keep connections on this machine, at a port where nobody listens.
local fixed = {
  loopback = oneOf("127.0.0.1"), closedPort = oneOf(1, 0, -1, 0 / 0), closedUrl = oneOf("http://127.0.0.1:1/", ""),
}

--- A value for a parameter: mostly a sensible one, sometimes a wild one of the right type, and rarely anything.
function values.of(kind)
  if fixed[kind] then return fixed[kind]() end
  local value, chance = assert(kinds[kind], kind)(), random() / values.wildness
  if chance < 0.3 then return kinds.any() end
  if chance < 1 and type(value) == "number" then return wildNumber() end
  if chance < 0.6 and type(value) == "string" then return wildText() end
  return value
end

return values
