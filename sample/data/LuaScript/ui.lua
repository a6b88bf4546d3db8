-- The window library: the "UI.*" functions that the client calls, and the base of every window's script.
--
-- The window "Bag" runs windows/bag.lua, which returns a class made by UI.Class(). An instance has the native window as
-- `self.ui`. OnCreate runs once, and OnOpen at every opening, with the further arguments of UI.OpenUI.

local EventId = require "event_id"

UI = {}

local CLICK, DROP = 1, 9

local Window = {}
Window.__index = Window

function Window:OnCreate() end
function Window:OnOpen() end
function Window:OnClose() end

function Window:Close()
  UI.CloseUIAni(self.name, false)
end

local function listen(window, kind, child, handler)
  local key = kind .. child
  if not window.handlers[key] then window.ui:RegisterEvent(kind, child) end
  window.handlers[key] = handler
end

-- A later handler for a child replaces the earlier one, which suits the items of a recycling list.
function Window:OnClick(child, handler)
  listen(self, CLICK, child, handler)
end

-- Lets the child be dragged. The handler gets the path of the child of this window that it is dropped on.
function Window:OnDrop(child, handler)
  listen(self, DROP, child, function(_, event)
    if event.uiName == self.name then handler(event.toName) end
  end)
end

-- Hears one of the bus's events for as long as the window exists.
function Window:OnEvent(id, handler)
  local function deliver(_, ...) handler(self, ...) end
  EventMgr.Register(id, deliver)
  table.insert(self.subscriptions, {id = id, deliver = deliver})
end

-- Runs the action after so many seconds of game time, unless the window closes or opens anew first.
-- One can wait at a time.
function Window:After(seconds, action)
  self.alarm = {time = LuaOptimizeTimer.nowTime + seconds * 1000, action = action}
end

function UI.Class()
  local class = setmetatable({}, Window)
  class.__index = class
  return class
end

local windows = {}

function UI.OpenUI(name, ...)
  local created, failure = pcall(UIMgr.CreateUI, name, name)
  if not created or not windows[name] then
    -- The player must not be left waiting behind a loading screen for a window that is not coming.
    UI.CloseUIAni("Loading", false)
    EventMgr.Notify(EventId.CloseLaunchPanel)
    error(("The window %s did not load: %s"):format(name, failure or "the lines before this one say why"), 2)
  end
  windows[name].alarm = nil
  windows[name]:OnOpen(...)
  UIMgr.ShowUI(name, false, -1, -1)
  return windows[name]
end

function UI.CloseUIAni(name, isSilent)
  if not windows[name] then return end
  windows[name].alarm = nil
  windows[name]:OnClose()
  UIMgr.HideUI(name, isSilent)
end

function UI.DestroyUI(name)
  for _, subscription in ipairs(windows[name].subscriptions) do
    EventMgr.UnRegister(subscription.id, subscription.deliver)
  end
  windows[name] = nil
  UIMgr.DestroyUI(name)
end

local function create(ui)
  local class = require("windows." .. ui.uiName:lower())
  return setmetatable({ui = ui, name = ui.uiName, handlers = {}, subscriptions = {}}, class)
end

function UI._CreateLuaUI(ui)
  windows[ui.uiName] = create(ui)
  return windows[ui.uiName]
end

UI._CreateChildLuaUI = create

function UI._OnUILoadEnd(window)
  window:OnCreate()
end

function UI._UIOpenComplete(window)
  LuaLog.Info("Opened " .. window.name)
end

function UI._OnUIEvent(window, event)
  local handler = window.handlers[event.eventType .. event.fromName]
  if handler then handler(window, event) end
end

LuaOptimizeTimer.Init(function(now)
  local due = {}
  for _, window in pairs(windows) do
    if window.alarm and window.alarm.time <= now then table.insert(due, window) end
  end
  for _, window in ipairs(due) do
    local alarm = window.alarm
    window.alarm = nil
    alarm.action()
  end
end)
