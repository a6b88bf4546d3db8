-- Calls the exported members at random, also from callbacks, while windows, fights and scene switches run. Each call
-- must end in a result, a log line or a Lua error. docs/scenarios.md has the settings.
local function setting(name, default) return tonumber(os.getenv("RANDOM_CALLS_" .. name)) or default end
local SEED, COUNT, IS_TRACED = setting("SEED", 1), setting("COUNT", 12000), setting("TRACE", 0) == 1
local CALLS_PER_FRAME, CALLBACK_CALLS_PER_FRAME, FOCUS_SIZE = 20, 20, 10
local LOADING_SHOWN, RESUME_GAME = 5057, 5302
local BUILDING = 6
local WILDNESS = {0.03, 0.08, 0.15, 0.3}
local CAREFUL_SHARE = {0.4, 0.75, 0.9}
local MILESTONES = {[5063] = "scene switches", [5101] = "windows opened", [5212] = "deaths"}

options {allow = {""}, args = {"--size", "375x667"}}

local random = math.random
local members, values
local made, frame, callbackCallsLeft, focus = 0, 0, 0, 0
local tally = {}

local function note(what) tally[what] = (tally[what] or 0) + 1 end

local function takeLog()
  local hasLines = false
  while Scenario.TakeLog("") do hasLines = true end
  return hasLines
end

local function trace(member, count, args)
  local texts = {}
  for i = 1, count do texts[i] = select(2, pcall(tostring, args[i])):sub(1, 40) end
  io.stderr:write(("%d %s(%s)\n"):format(made, member.title, table.concat(texts, ", ")))
end

local function use(member, args, count)
  if #member.calls > 0 then return _G[member.class][member.name](unpack(args, 1, count)) end
  local owner = member.isStatic and _G[member.class] or args[1]
  assert(member.isStatic or type(owner) == "userdata")
  if member.assigned then owner[member.name] = args[count] end
  return owner[member.name]
end

local function remember(member, result)
  if member.name == "Load" and result ~= 0 then values.remember("rid", result) end
  if type(result) == "number" and result > 0 then values.remember("number", result) end
  if type(result) == "userdata" then values.remember(tostring(result):match("%w*"), result) end
end

-- Has a call's callback make the same call again, without end, for some frames.
local function echo(member, args, count)
  local lastFrame = frame + 8
  for i = 1, count do
    if type(args[i]) == "function" then
      args[i] = function() return frame <= lastFrame and use(member, args, count) end
      return
    end
  end
end

-- Half of the calls go to a few neighbours in the list, which work on the same state.
local function pickMember()
  while true do
    local member = members[random(2) == 1 and (focus + random(FOCUS_SIZE)) % #members + 1 or random(#members)]
    local isDue = not member.isRuinous or values.isReckless and random(20) == 1
    if isDue and not member.isOutward then return member end
  end
end

local function callAny()
  local member = pickMember()
  local args, count = {}, 0
  local function add(kind)
    count = count + 1
    args[count] = values.of(kind)
  end
  if not member.isStatic then add(member.class) end
  for _, kind in ipairs(#member.calls > 0 and member.calls[random(#member.calls)] or {member.assigned}) do add(kind) end
  if random(100) == 1 then count = math.max(count + random(-2, 1), 0) end
  if random(8) == 1 then echo(member, args, count) end

  made = made + 1
  if IS_TRACED then trace(member, count, args) end
  takeLog()
  local succeeded, result = pcall(use, member, args, count)
  local outcome = not succeeded and "errors" or takeLog() and "logged" or "quiet"
  note(outcome)
  note(member.title .. " " .. outcome)
  if succeeded then remember(member, result) end
end

-- What scripts regret doing in a callback.
local function pullTheRug()
  local kinds = values.kinds
  local name = kinds.windowName()
  local actions = {
    function() UIMgr.DestroyUI(name) end,
    function() UIMgr.HideUI(name, kinds.flag()) end,
    function() UIMgr.DestroyUI(name) open(name) end,
    function() kinds.window():DestroyUIElement(kinds.child()) end,
    function() kinds.window():HideChilds() end,
    function() collectgarbage() end,
    coroutine.yield,
    error,
  }
  actions[random(#actions)]()
end

local function callback()
  while callbackCallsLeft > 0 and random(5) <= 2 do
    callbackCallsLeft = callbackCallsLeft - 1
    note("calls from callbacks")
    if random(12) == 1 then pullTheRug() else callAny() end
  end
  return random(4) == 1 and values.kinds.any() or values.kinds.child()
end

local finger = {isDown = false, x = 0, y = 0}

local function movePointer()
  local phase = not finger.isDown and "Began" or random(3) == 1 and "Ended" or "Moved"
  if phase == "Began" then
    local ui, name = values.kinds.window(), values.kinds.child()
    if random(2) == 1 then
      UIMgr.ShowUI(ui.uiName, true, 0, 0)
      for _ = 1, 4 do ui:RegisterEvent(values.kinds.pointerEvent(), name) end
    end
    finger.x, finger.y = centreOf(ui, name)
    local isNearScreen = math.abs(finger.x) + math.abs(finger.y) < 2000
    if not isNearScreen or random(5) == 1 then finger.x, finger.y = random(375), random(667) end
  elseif phase == "Moved" then
    finger.x, finger.y = finger.x + random(-45, 45), finger.y + random(-45, 45)
  end
  finger.isDown = phase ~= "Ended"
  Scenario.Touch(0, TouchPhase[phase], finger)
end

local function vandalize()
  local victim, other, wild = values.kinds.transform(), values.kinds.transform(), values.wildNumber
  local actions = {
    function() victim.object:Destroy() end,
    function() victim.object:SetActive(not victim.object.activeSelf) end,
    function() victim:SetParent(other, values.kinds.flag()) end,
    function() victim:SetParent(nil) end,
    function() victim.localScale = {x = wild(), y = wild(), z = 1} end,
    function() victim.position = {x = wild(), y = wild(), z = 0} end,
  }
  actions[random(#actions)]()
end

local function furnish(ui)
  local f = values.kinds.f
  for _, name in ipairs {"List", "Strip", "Reel"} do ui:UIScrollView_Update(name, 20, "Cell", name, 0, f()) end
  ui:UIPageView_Update("Pages", 12, 1, "Cell", f())
  values.remember("UIPreview", ui:ShowHero("Raw", 1, values.kinds.hero()))
  ui:EnView_Update("Ring", 5, 0, "Card", f())
  ui:TextCD_BeginSomeTime("Title", random(5), 2)
  ui:SetMixScrollViewTemplate("Mixed", "Card", 60, f())
  ui:SetMixScrollViewTemplate("Mixed", "Cell", 100, f())
  for index = 1, 5 do ui:SetMixScrollViewIndexTemplate("Mixed", index, "Card") end
  for kind = 1, 11 do ui:RegisterEvent(kind, values.kinds.BUTTON()) end
  for kind = 8, 9 do ui:RegisterEvent(kind, values.kinds.DRAGGED()) end
end

-- What a game does meanwhile, with the mean number of frames between two times. It also repairs what the calls break.
local ROUTINE = {
  {1, movePointer},
  {2, vandalize},
  {10, function() focus = random(#members) end},
  {4, function() open(values.WINDOWS[random(2)]) end},
  {1, function()
    local name = values.WINDOWS[random(2)]
    if random(20) == 1 or not values.isAlive(UI.windows[name].ui) then UIMgr.DestroyUI(name) end
    if WindowProbe.State(name) == "None" then furnish(open(name)) end
  end},
  {8, function() UIMgr.HideUI("Tab") end},
  {3, function() LuaFuncInject.RegisterFunc(values.kinds.hook()) end},
  {3, function() EventMgr.Notify(LOADING_SHOWN) end},
  {10, function() EventMgr.Notify(RESUME_GAME) end},
  {6, function()
    local rid = spawn {kind = random(HERO, MONSTER), id = values.kinds.hero(), x = random(4, 12), z = random(4, 12)}
    SceneMgr.ActiveEntityAI(values.remember("rid", rid))
  end},
  {30, function() values.remember("rid", spawn {kind = BUILDING, x = random(12), z = random(12)}) end},
  {10, function() SceneMgr.ActiveAIsByEntityType(random(HERO, MONSTER)) end},
  {10, function() Scenario.Type(values.kinds.text()) end},
  {150, function()
    pcall(Scenario.SetBackground, true)
    Scenario.SetBackground(false)
  end},
  {100, function() Scenario.Pixel(0, 0) end},
}

local function writeTally()
  local lines = {}
  for what, count in pairs(tally) do table.insert(lines, what .. "\t" .. count .. "\n") end
  table.sort(lines)
  Scenario.WriteFile(Scenario.workFolder .. "/tally.txt", table.concat(lines))
end

test("random calls never crash the client", function()
  assert(ServicesProbe.OpenSpeaker())
  switchScene(HALL)
  open("Stage")
  open("Dialog")
  math.randomseed(SEED)
  members, values = part "exports", part "values"
  values.wildness = WILDNESS[SEED % #WILDNESS + 1]
  local callbacks = {callback, function() return callback() end, function() return callback() end}
  function values.kinds.f() return callbacks[random(#callbacks)] end
  for _, name in ipairs {"_CreateLuaUI", "_CreateChildLuaUI", "_OnUILoadEnd", "_UIOpenComplete", "_OnUIEvent"} do
    UI.hooks[name] = function(self)
      note(name)
      values.remember("UIBehaviour", self.ui)
      callback()
    end
  end
  UI.hooks.CloseUIAni, UI.hooks.DestroyUI = callback, callback
  for id, what in pairs(MILESTONES) do EventMgr.Register(id, function() note(what) end) end

  while made < COUNT do
    values.isReckless = made > COUNT * CAREFUL_SHARE[SEED % #CAREFUL_SHARE + 1]
    callbackCallsLeft = CALLBACK_CALLS_PER_FRAME
    for _, chore in ipairs(ROUTINE) do
      if random(chore[1]) == 1 then pcall(coroutine.wrap(chore[2])) end
    end
    for _ = 1, CALLS_PER_FRAME do callAny() end
    take(UI.calls)
    frame = frame + 1
    wait()
  end
  writeTally()
  assert(tally.quiet > made / 5, "most calls were turned away, so they prove little")
end)
