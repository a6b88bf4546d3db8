local CLICK, PRESS = 1, 3

window "Page" {
  box("Buy", 0, 0, 200, 200) {paint "#ff0000", "UIScaleButton"},
  box("Hold", 0, 300, 200, 200) {paint "#00ff00"},
  box("Switch", 0, -300) {"UIToggle", box "Box" {"Image"}},
}
for name, layer in pairs {Guide = "Tips", Lower = "Popup"} do
  window(name) {
    row = {layer = layer},
    box("Shade", 0, 0, 400, 400) {tag = "Mask", paint "#000000", "UIGuideMask"},
    box("Relay", 0, 0, 700, 1000) {"Empty4Raycast", "UIEventTransfer"},
  }
end

local function guided()
  local page, heard = fresh("Page")
  local guide, self = open("Guide")
  local callback, calls = listener(self)
  guide:SetEventTransferFunc("Relay", callback)
  page:RegisterEvent(CLICK, "Buy")
  return page, heard.events, guide, calls
end

test("the hole is a circle or a rectangle", function()
  local _, _, guide = guided()
  local function isOpenAt(dx, dy) return pixelOf(guide, "Shade", dx, dy)[1] > 200 end
  guide:SetGuideMask("Shade", 1, 0.2, 0, 0.02)
  expectEqual({isOpenAt(70, 0), isOpenAt(70, 70)}, {true, false})
  Scenario.Screenshot("circle")
  guide:SetGuideMaskRadius("Shade", 0.1)
  expectEqual({isOpenAt(30, 0), isOpenAt(70, 0)}, {true, false})
  guide:SetGuideMask("Shade", 2, 0.4, 0.2, 0)
  guide:SetGuideMask("Shade", 3, 0, 0, 0)
  expectEqual({isOpenAt(75, 35), isOpenAt(0, 50)}, {true, false})
end)

test("a click goes past the mask to a button, or to the toggle above a picture", function()
  local page, events, _, calls = guided()
  tap(page, "Buy")
  tap(page, "Switch")
  settle()
  expectEqual({events, calls, page:UIToggle_IsOn("Switch")}, {{"1 Buy"}, {"1", "1"}, true})
end)

test("a press is relayed as a press and a release", function()
  local page, events, guide, calls = guided()
  page:RegisterEvent(PRESS, "Hold")
  guide:SetEventTransferType("Relay", PRESS, true)
  tap(page, "Hold")
  touch.tap(centreOf(page, "Hold"))
  expectEqual({events, calls}, {{"3 Hold down", "3 Hold", "3 Hold down", "3 Hold"}, {"3", "3"}})
end)

test("without a target there is an error line and no call", function()
  local page, events, guide, calls = guided()
  guide:SetEventTransferType("Relay", CLICK, true)
  touch.tap(60, 667)
  expectLog("Transfer object is null，_eventType = 1")
  guide:SetEventTransferType("Relay", CLICK, false)
  tap(page, "Buy")
  expectLog("Transfer object is null")
  expectEqual({events, calls}, {{}, {}})
  guide:SetEventTransferType("Relay", CLICK, true)
end)

test("two stacked relays do not pass a click back and forth", function()
  local page, _, _, calls = guided()
  open("Lower")
  tap(page, "Buy")
  tap(page, "Buy")
  expectEqual(calls, {"1", "1"})
  UIMgr.DestroyUI("Lower")
end)

test("the click arrives although the callback has closed the guide", function()
  local page, events, guide = guided()
  guide:SetEventTransferFunc("Relay", function() UIMgr.DestroyUI("Guide") end)
  tap(page, "Buy")
  settle()
  expectEqual(events, {"1 Buy"})
end)
