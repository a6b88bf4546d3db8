-- Windows for scenarios: a short way to declare them, the least of a script library, and taps on their children.
-- Another area takes it with include("windows").

-- Sound 1 is the default click.
fixture.file("bundles/Sound/UI.bundle/click.wav", tone())
fixture.rows("Sound", {{id = 1, assetPath = "Sound/UI", assetName = "click"}})
for _, tableName in ipairs {"UI", "UIMisc"} do fixture.rows(tableName, {}) end

-- A rectangle, given by its centre from its parent's centre and its size, with components and children:
--   box("Ok", 0, -200, 300, 80) {"Image", "UIButton"}
function box(name, x, y, width, height)
  return function(parts)
    parts.rect = parts.rect or {anchoredPosition = {x or 0, y or 0}, sizeDelta = {width or 100, height or 100}}
    return node(name)(parts)
  end
end

-- The template `name` in the bundle UI/<name>, and its row of the table UI, with the columns in `row`.
function element(name)
  return function(parts)
    local row = parts.row or {}
    parts.row = nil
    row.assetName, row.assetPath, row.layer = name, "UI/" .. name, row.layer or "Normal"
    fixture.rows("UI", {row})
    fixture.json(("bundles/UI/%s.bundle/%s.json"):format(name, name), box(name)(parts))
  end
end

-- The same as a window that fills the screen. `behaviour` holds the stored fields of its UIBehaviour.
function window(name)
  return function(parts)
    table.insert(parts, 1, "Canvas")
    table.insert(parts, 2, component "UIBehaviour"(parts.behaviour or {}))
    parts.behaviour = nil
    parts.rect = parts.rect or {anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}}
    element(name)(parts)
  end
end

-- UI.windows[name] is a window's script table: {ui = the window, parent = its parent's table, events = what it heard}.
-- UI.calls lists what the client has called, as "function window". UI.hooks[function] runs at the end of that one.
UI = {windows = {}, calls = {}, hooks = {}}

local function called(functionName, windowName, ...)
  table.insert(UI.calls, functionName .. " " .. windowName)
  if UI.hooks[functionName] then UI.hooks[functionName](...) end
end

local function create(functionName, ui, parent)
  local self = {ui = ui, name = ui.uiName, parent = parent, events = {}}
  UI.windows[self.name] = self
  called(functionName, self.name, self)
  return self
end

function UI._CreateLuaUI(ui) return create("_CreateLuaUI", ui) end
function UI._CreateChildLuaUI(ui, parent) return create("_CreateChildLuaUI", ui, parent) end
function UI._OnUILoadEnd(self, isMainUI) called("_OnUILoadEnd", self.name, self, isMainUI) end
function UI._UIOpenComplete(self) called("_UIOpenComplete", self.name, self) end

-- An event is heard as "kind child", followed by " down" while isPress and by " window:child" for a drop target.
function UI._OnUIEvent(self, event)
  local target = event.uiName ~= "" and (" %s:%s"):format(event.uiName, event.toName) or ""
  table.insert(self.events, event.eventType .. " " .. event.fromName .. (event.isPress and " down" or "") .. target)
  called("_OnUIEvent", self.name, self, event)
end

function UI.OpenUI(resName)
  open(resName)
  called("OpenUI", resName, resName)
end

function UI.CloseUIAni(name, isSilent)
  UIMgr.HideUI(name, isSilent)
  called("CloseUIAni", name, name, isSilent)
end

function UI.DestroyUI(name)
  UIMgr.DestroyUI(name)
  called("DestroyUI", name, name)
end

-- Creates the window unless it exists, and shows it. Returns the window and its script table.
function open(resName, name)
  name = name or resName
  UIMgr.CreateUI(resName, name)
  UIMgr.ShowUI(name, false, -1, -1)
  return UI.windows[name].ui, UI.windows[name]
end

-- Empties a list, such as UI.calls or a window's events, and returns what it held.
function take(list)
  local items = {}
  for i = 1, #list do items[i], list[i] = list[i], nil end
  return items
end

-- The screen point of a child's centre.
function centreOf(ui, childName)
  local point, root = ui:InverseTransformCenterPoint2UIRoot(childName), UIMgr.GetUIRootSize()
  return (point.x + root.x / 2) * WindowProbe.scaleFactor, (point.y + root.y / 2) * WindowProbe.scaleFactor
end

-- Waits until no debounce, cool-down or click count of an earlier tap is in the way.
function settle() waitSeconds(0.5) end

-- One click on a child that counts, however soon after another. For two in quick succession use touch.tap.
function tap(ui, childName)
  settle()
  touch.tap(centreOf(ui, childName))
end
