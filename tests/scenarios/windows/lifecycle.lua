local OPEN_ANIM_END, UI_INIT_COMPLETE = 5101, 5108
local NEVER, AFTER_CLOSE = 1, 2

for _, name in ipairs {"A", "B", "C", "D"} do window(name) {} end
window "Kept" {row = {destroyType = NEVER, layer = "Tips"}}
window "Brief" {row = {destroyType = AFTER_CLOSE}}
window "Full" {row = {isCloseCamera = 1, destroyType = NEVER}}
window "Chime" {row = {openAudio = 1, closeAudio = 99, destroyType = NEVER}}
window "Astray" {row = {layer = "Nowhere"}}
element "NoWindow" {"Image"}
fixture.rows("UI", {{assetName = "Lost", assetPath = "UI/A", layer = "Normal"}})

local initialised
atStart(function()
  assert(ServicesProbe.OpenSpeaker())
  initialised = record(UI_INIT_COMPLETE)
end)

local function state(name) return WindowProbe.State(name) end

local function destroy(...)
  for _, name in ipairs {...} do UIMgr.DestroyUI(name) end
  take(UI.calls)
end

test("a window is made hidden, and tells its script of each step", function()
  expectEqual(#initialised, 1)
  local opened = record(OPEN_ANIM_END)
  UIMgr.CreateUI("A", "")
  UIMgr.CreateUI("B", "A")
  local a = UI.windows.A.ui
  expectEqual(take(UI.calls), {"_CreateLuaUI A", "_OnUILoadEnd A"})
  expectEqual({state("A"), a:IsActive(), a.transform.parent.name}, {"Hide", false, "Normal"})

  UIMgr.ShowUI("A", false, 30, -1)
  UIMgr.ShowUI("A", false, -1, -1)
  expectEqual({state("A"), a:IsActiveInHierarchy(), a:GetAnchoredPosition("A")}, {"Show", true, {x = 30, y = -1}})
  expectEqual({take(UI.calls), opened}, {{"_UIOpenComplete A"}, {{"A"}}})

  local twin = open("A", "Twin")
  expectEqual({twin.uiName, twin.uiResName, twin == a}, {"Twin", "A", false})
  destroy("A")
  assert(WindowProbe.IsBundleOpen("UI/A"))
  destroy("Twin")
  assert(not WindowProbe.IsBundleOpen("UI/A"))
end)

test("only the topmost window of a layer gives its order back", function()
  local one, two = open("Kept", "One"), open("Kept", "Two")
  local hook, changes = spy()
  one.onOrderUpdated = UIBase.OnOrderUpdatedHook(hook)
  UIMgr.HideUI("Two")
  expectEqual(open("Kept", "Two"):GetSortingOrder(), 20)
  UIMgr.HideUI("One")
  expectEqual(open("Kept", "One"):GetSortingOrder(), 30)
  wait()
  expectEqual({#changes, WindowProbe.CanvasOrder(one.transform), two:GetSortingLayer()}, {1, 30, "Tips"})
  for _ = 1, 3300 do UIMgr.ShowUI("Two", false, -1, -1) end
  expectEqual(two:GetSortingOrder(), 32767)
  destroy("One", "Two")
end)

test("the fourth hidden window pushes the oldest off the stack", function()
  for _, name in ipairs {"A", "B", "C", "D", "Kept"} do open(name) end
  UIMgr.HideUI("Kept")
  take(UI.calls)
  for _, name in ipairs {"A", "B", "C"} do
    UIMgr.HideUI(name)
    waitSeconds(2.1)
  end
  UIMgr.HideUI("D")
  waitSeconds(1.9)
  expectEqual(UI.calls, {})
  waitSeconds(0.2)
  expectEqual(take(UI.calls), {"DestroyUI A"})
  expectEqual({WindowProbe.IsBundleOpen("UI/A"), WindowProbe.IsBundleOpen("UI/B")}, {false, true})
end)

test("a window that returns leaves the stack, and joins it again at the tail", function()
  open("B")
  UIMgr.HideUI("B")
  waitSeconds(2.1)
  open("A")
  UIMgr.HideUI("A")
  take(UI.calls)
  waitSeconds(2.1)
  expectEqual(take(UI.calls), {"DestroyUI C"})
  destroy("A", "B", "D", "Kept")
end)

test("the timer of an earlier hide still counts", function()
  for _, name in ipairs {"A", "B", "C", "D"} do open(name) end
  for _, name in ipairs {"A", "B", "C"} do UIMgr.HideUI(name) end
  waitSeconds(2.1)
  UIMgr.HideUI("D")
  waitSeconds(1.5)
  open("D")
  UIMgr.HideUI("D")
  take(UI.calls)
  waitSeconds(0.6)
  expectEqual(#UI.calls, 1)
  for _, name in ipairs {"A", "B", "C", "D"} do
    if state(name) ~= "None" then destroy(name) end
  end
end)

test("a window that goes with its close is handed to the scripts at once, unless they have begun that", function()
  open("Brief")
  UIMgr.HideUI("Brief")
  expectEqual(state("Brief"), "None")
  open("Brief"):BeginDestroy()
  UIMgr.HideUI("Brief")
  waitSeconds(2.1)
  expectEqual(state("Brief"), "Hide")
  destroy("Brief")
end)

test("a late template never touches a newer window of its name", function()
  UIMgr.CreateUI("A", "Slot", false)
  UIMgr.ShowUI("Slot", false, -1, -1)
  UIMgr.HideUI("Slot")
  expectEqual(state("Slot"), "Loading")
  UIMgr.DestroyUI("Slot")
  UIMgr.CreateUI("B", "Slot", false)
  waitUntil(function() return state("Slot") == "Hide" and not WindowProbe.IsBundleOpen("UI/A") end)
  expectEqual(take(UI.calls), {"_CreateLuaUI Slot", "_OnUILoadEnd Slot"})
  expectEqual(UI.windows.Slot.ui.uiResName, "B")
  destroy("Slot")
end)

test("the world is dark exactly while a camera-closing window is on the screen", function()
  local function show(name) open("Full", name) end
  for i, step in ipairs {
    {show, "One", false}, {show, "Two", false},
    {UIMgr.RemoveFromScreen, "One", false}, {UIMgr.HideUI, "Two", true}, {UIMgr.MoveToScreen, "One", false},
    {UIMgr.RemoveFromScreen, "One", true}, {show, "Two", false}, {UIMgr.DestroyUI, "Two", true},
    {UIMgr.MoveToScreen, "One", false}, {UIMgr.DestroyUI, "One", true},
  } do
    step[1](step[2])
    expectEqual({i, WindowProbe.isWorldShown}, {i, step[3]})
  end
  for _, close in ipairs {UIMgr.HideUI, UIMgr.DestroyUI} do
    UI.hooks._UIOpenComplete = function(self) close(self.name) end
    show("One")
    assert(WindowProbe.isWorldShown)
  end
  UI.hooks._UIOpenComplete = nil
end)

test("a silent show plays the open sound, and a silent hide nothing", function()
  UIMgr.CreateUI("Chime", nil)
  expectEqual(ServicesProbe.Hear(), 0)
  UIMgr.ShowUI("Chime", true, -1, -1)
  waitUntil(function() return ServicesProbe.Hear() > 0 end)
  UIMgr.HideUI("Chime", true)
  expectNoLog("Sound id is error:99")
  open("Chime")
  UIMgr.HideUI("Chime")
  UIMgr.HideUI("Chime")
  expectLog("Sound id is error:99")
end)

test("a request that fails is reported and leaves no window behind", function()
  local function show(name) UIMgr.ShowUI(name, false, 0, 0) end
  for verb, request in pairs {show = show, hide = UIMgr.HideUI, destroy = UIMgr.DestroyUI} do
    request("X")
    expectLog("[UIMgr] Failed to " .. verb .. ", ui is not found: name = X!")
  end
  UIMgr.CreateUI("Unknown", "X")
  expectLog("failed to create ui[X], not found ui res[Unknown] config")
  while Scenario.TakeLog("Unknown") do end
  UIMgr.CreateUI("Lost", "X")
  expectLog("load ui[X] prefab [Lost] fail")
  while Scenario.TakeLog("Lost") do end
  assert(not WindowProbe.IsBundleOpen("UI/A"))
  UIMgr.CreateUI("NoWindow", "X")
  expectLog("Invalidate ui prefab, <UIBehaviour> component not found, name: NoWindow, path: UI/NoWindow")
  assert(not WindowProbe.IsBundleOpen("UI/NoWindow"))
  expectFailure('There is no UI layer "Nowhere"', UIMgr.CreateUI, "Astray", "X")
  expectEqual(state("X"), "None")
end)

test("a window without a script table stays registered", function()
  LuaFuncInject.RegisterFunc("UI._CreateLuaUI", function() return 5 end)
  take(UI.calls)
  UIMgr.CreateUI("B", "Mute")
  expectLog("Failed to create lua UI: Mute object!")
  expectEqual({state("Mute"), UI.calls}, {"Hide", {}})
end)
