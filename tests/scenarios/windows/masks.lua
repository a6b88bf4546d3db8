local CLICK = 1

for _, name in ipairs {"A", "B"} do
  window(name) {row = {layer = "Popup", mask = "150,0,1"}, box("Panel", 0, 0, 400, 300) {"Image"}}
end
window "Home" {row = {layer = "Home"}, box("Wall", 0, 0, 750, 1334) {"Image"}}
window "Low" {row = {mask = "20,0,0"}}
window "Through" {row = {mask = "100,1,1"}}
window "Plain" {row = {mask = "150,0"}, box "Inner" {"Canvas", "UIBehaviour"}}

local function maskOf(ui) return ui.transform:Find("_Mask") end
local function alphaOf(ui) return WindowProbe.Color(maskOf(ui)).a * 255 end

local function tapBeside()
  settle()
  touch.tap(20, 20)
end

local function destroy(...)
  for _, name in ipairs {...} do UIMgr.DestroyUI(name) end
end

test("the shared mask lies under the topmost claimant, and a click on it closes that one", function()
  open("Home")
  local a, b = open("A"), open("B")
  expectEqual({a:GetSortingOrder(), b:GetSortingOrder()}, {10, 20})
  expectEqual(maskOf(a), nil)
  expectEqual(maskOf(b).siblingIndex, 0)
  expectEqual(b:GetRectSize("_Mask"), {x = 800, y = 1384})
  expectNear(alphaOf(b), 25.5)
  settle()
  expectNear(Scenario.Pixel(20, 20), {105, 105, 105}, 1)
  expectEqual(Scenario.Pixel(375, 667), {255, 255, 255})

  take(UI.calls)
  tapBeside()
  expectEqual(take(UI.calls), {"CloseUIAni B"})
  expectEqual(maskOf(b), nil)
  expectNear(alphaOf(a), 150)
  tapBeside()
  expectEqual(take(UI.calls), {"CloseUIAni A"})
  expectEqual(Scenario.Pixel(20, 20), {255, 255, 255})
end)

test("a click calls the close callback of the window that it closed", function()
  local closed = {}
  for _, name in ipairs {"A", "B"} do
    UI.windows[name].ui:SetMaskCloseFunc(function() table.insert(closed, name) end)
    open(name)
  end
  tapBeside()
  expectEqual(closed, {"B"})
  tapBeside()
  expectEqual(closed, {"B", "A"})
end)

test("a hand-over ends a running fade at the new holder's alpha", function()
  local a = open("A")
  open("B")
  wait(2)
  UIMgr.HideUI("B")
  expectNear(alphaOf(a), 150)
  wait(2)
  expectNear(alphaOf(a), 150)
end)

test("a lower window waits for the mask, unless it is shown again", function()
  local a, low = UI.windows.A.ui, open("Low")
  assert(maskOf(a) and not maskOf(low))
  open("Low")
  assert(maskOf(low) and not maskOf(a))
  open("A")
  destroy("A", "B")
  expectNear(alphaOf(low), 20)
  take(UI.calls)
  tapBeside()
  expectEqual(UI.calls, {})
  destroy("Low")
end)

test("clicks pass a through mask", function()
  local home = UI.windows.Home
  home.ui:RegisterEvent(CLICK, "Wall")
  local through = open("Through")
  tapBeside()
  expectEqual(home.events, {"1 Wall"})
  assert(through:IsActive())
end)

test("an independent mask leaves the shared one alone, and is used again", function()
  local plain = open("Plain")
  expectEqual(maskOf(plain), nil)
  plain:SetMask(255, false, true)
  local mask = maskOf(plain)
  assert(maskOf(UI.windows.Through.ui))
  tapBeside()
  assert(not plain:IsActive())
  expectEqual(mask.parent.name, "UI_Pool")
  open("Plain"):SetMask(10, false, false)
  assert(maskOf(plain) == mask)
  plain:RemoveMask()
  expectEqual(maskOf(plain), nil)

  UI.windows.Inner.ui:SetMask(100, false, false)
  expectLog("子窗口不支持设置Mask, name = Inner")
end)
