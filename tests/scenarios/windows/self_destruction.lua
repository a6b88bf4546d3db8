-- A script may destroy its window inside any callback, and go on using what it kept.
local CLICK, PRESS, LONG_PRESS, DOUBLE_CLICK = 1, 3, 4, 11

window "Doomed" {
  row = {mask = "150,0,1", isCloseCamera = 1},
  box("Button", 0, 200) {"Image", "UIButton"},
  box("Plain", 0, -200) {"Image"},
  box "First" {"Canvas", "UIBehaviour"},
  box "Second" {"Canvas", "UIBehaviour"},
}

local function destroy() UIMgr.DestroyUI("Doomed") end

local function expectGone()
  waitSeconds(1)
  expectEqual({WindowProbe.State("Doomed"), WindowProbe.IsBundleOpen("UI/Doomed")}, {"None", false})
  expectEqual({WindowProbe.isWorldShown, SceneObject.Find("_Mask")}, {true})
  UI.hooks = {}
  take(UI.calls)
end

for callback, lastCall in pairs {
  _CreateLuaUI = "_CreateLuaUI Doomed",
  _CreateChildLuaUI = "_CreateChildLuaUI First",
  _OnUILoadEnd = "_OnUILoadEnd First",
  _UIOpenComplete = "_UIOpenComplete Doomed",
} do
  test("in " .. callback, function()
    UI.hooks[callback] = destroy
    UIMgr.CreateUI("Doomed", "")
    if WindowProbe.State("Doomed") ~= "None" then open("Doomed") end
    expectEqual(UI.calls[#UI.calls], lastCall)
    expectGone()
  end)
end

test("in the order's hook", function()
  UIMgr.CreateUI("Doomed", "")
  UI.windows.Doomed.ui.onOrderUpdated = destroy
  open("Doomed")
  expectGone()
end)

for _, child in ipairs {"Button", "Plain"} do
  for _, kinds in ipairs {{CLICK}, {CLICK, DOUBLE_CLICK}, {PRESS, LONG_PRESS, CLICK}} do
    test(("in event %s of %s"):format(table.concat(kinds, "+"), child), function()
      local ui, self = open("Doomed")
      for _, kind in ipairs(kinds) do ui:RegisterEvent(kind, child) end
      UI.hooks._OnUIEvent = function(_, event)
        destroy()
        expectEqual(event.fromName, child)
      end
      tap(ui, child)
      expectGone()
      expectEqual(#self.events, 1)
    end)
  end
end

test("on a click on the mask, and in the mask's close callback", function()
  for _, isInCallback in ipairs {false, true} do
    UIMgr.CreateUI("Doomed", "")
    UI.windows.Doomed.ui:SetMaskCloseFunc(isInCallback and destroy or function() end)
    UI.hooks.CloseUIAni = not isInCallback and destroy or nil
    open("Doomed")
    settle()
    touch.tap(20, 20)
    expectGone()
  end
end)

test("a kept window answers with a line and the neutral value, in that frame and later", function()
  local ui = open("Doomed")
  destroy()
  for _ = 1, 2 do
    expectEqual(ui:GetAnchoredPosition("Button"), {x = 0, y = 0})
    expectLog("窗口已销毁：FindChildUI(Button)执行失败")
    expectEqual(ui:HasChildUI("Plain"), false)
    expectLog("窗口已销毁：FindChildUI(Plain)执行失败")
    ui:SetSizeDelta("First", 1, 2)
    expectLog("窗口已销毁：FindChildUI(First)执行失败")
    while Scenario.TakeLog("not found!") do end
    wait(2)
  end
  expectEqual(ui:IsActive(), false)
end)

test("by destroying its object: the bundle and the mask are not lost", function()
  local ui = open("Doomed")
  ui.object:Destroy()
  wait(2)
  UIMgr.HideUI("Doomed")
  destroy()
  expectGone()
  assert(open("Doomed").transform:Find("_Mask"))
end)
