local function words(text)
  local isIn = {}
  for word in text:gmatch("[%w_]+") do isIn[word] = true end
  return isIn
end

local function expectNone(isWrong)
  local titles = {}
  for _, member in ipairs(part "exports") do
    if isWrong(member) then table.insert(titles, member.title) end
  end
  expectEqual(titles, {})
end

test("every listed member answers", function()
  local ui = open("Stage")
  local objects = {
    UIBase = ui, UIEventHandler = UIEventHandler.New(), UIPreviewBase = ui:ShowHero("Raw", 1, 101),
    SceneObject = ui.object, Component = ui, Transform = ui.transform,
  }
  expectNone(function(member)
    local class = _G[member.class]
    if #member.calls > 0 then return type(class[member.name]) ~= "function" end
    if member.isStatic then return class[member.name] == nil end
    local object = objects[member.class]
    if not member.assigned then return object[member.name] == nil end
    return not pcall(function() object[member.name] = object[member.name] end)
  end)
  assert(ui == ui.object:GetComponent("UIBase") and ui ~= open("Tab"))
end)

test("every listed member is documented", function()
  local isDocumented = words(Scenario.ReadFile(Scenario.folder .. "/../../docs/scripting.md"))
  expectNone(function(member) return not isDocumented[member.name] end)
end)

test("every exported function is listed", function()
  local isListed, unlisted = {}, {}
  for _, member in ipairs(part "exports") do isListed[member.name] = true end
  for className, class in pairs(_G) do
    local isExported = type(class) == "table" and getmetatable(class) and getmetatable(class).__newindex
    if isExported and className ~= "Scenario" and not className:find("Probe$") then
      for name in pairs(class) do
        if not isListed[name] then table.insert(unlisted, className .. "." .. name) end
      end
    end
  end
  expectEqual(unlisted, {})
end)
