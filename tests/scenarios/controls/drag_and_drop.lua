local BEGIN, END = 8, 9

window "A" {
  box("Gem", -200, 400) {paint "#ff0000", box("Shine", 0, 0, 20, 20) {paint "#ffff00"}},
  box("Tray", 100, 400, 300, 120) {
    box("Piece", 50, 0) {paint "#00ff00", component "UIDragDropItem" {dragType = "Self"}}, box("Other", -80, 0) {},
  },
  box("Boxed", 300, 200) {"Image", component "UIDragDropItem" {container = "../Tray"}},
  box("Ok", -250, 200) {"Image"},
  box("List", 0, 100, 200, 300) {
    "Image", "ClipRect", component "UIScrollRect" {content = "Content", horizontal = false, inertia = false},
    box("Content", 0, 0, 200, 900) {box "Row" {paint "#0000ff", component "UIDragDropItem" {holdTime = 500}}},
  },
}
window "B" {row = {layer = "Popup"}, box("Grid", 0, -400, 400, 200) {box("Slot", 100, 0, 160, 160) {paint "#806040"}}}

local SLOT_X, SLOT_Y = 475, 267

local function dragLayer() return SceneObject.Find("Drag").transform end

local function source(name)
  open("B")
  local ui, self = fresh("A")
  ui:RegisterEvent(BEGIN, name)
  ui:RegisterEvent(END, name)
  wait()
  return ui, self.events, centreOf(ui, name)
end

local function dropOnSlot()
  touch.move(SLOT_X, SLOT_Y)
  touch.up(SLOT_X, SLOT_Y)
end

test("a copy is dragged onto another window's slot, and leaves the drag layer empty", function()
  local ui, events, x, y = source("Gem")
  ui:RegisterEvent(1, "Ok")
  touch.down(x, y)
  expectEqual({take(events), dragLayer().childCount}, {{"8 Gem"}, 1})
  touch.move(SLOT_X, SLOT_Y)
  Scenario.Screenshot("dragging")
  expectEqual({Scenario.Pixel(SLOT_X + 55, SLOT_Y), Scenario.Pixel(x + 30, y)}, {RED, RED})
  touch.up(SLOT_X, SLOT_Y)
  touch.tap(centreOf(ui, "Ok"))
  expectEqual({take(events), dragLayer().childCount}, {{"9 Gem B:Grid/Slot"}, 0})
  tap(ui, "Ok")
  expectEqual(events, {"1 Ok"})
end)

test("a release on the spot or over nothing has no target", function()
  local _, events, x, y = source("Gem")
  touch.tap(x, y)
  touch.down(x, y)
  touch.move(20, 20)
  touch.up(20, 20)
  expectEqual(events, {"8 Gem", "9 Gem", "8 Gem", "9 Gem"})
end)

test("a move before the hold time scrolls the list, and one after it drags", function()
  local ui, events, x, y = source("List/Content/Row")
  local content = WindowProbe.Child(ui, "List/Content")
  touch.down(x, y)
  touch.move(x, y + 20)
  touch.move(x, y + 70)
  waitSeconds(0.6)
  touch.up(x, y + 70)
  expectEqual(events, {})
  expectNear(content.localPosition.y, 50, 0.01)
  touch.down(x, y + 50)
  waitSeconds(0.4)
  expectEqual(events, {})
  waitSeconds(0.2)
  dropOnSlot()
  expectEqual(events, {"8 List/Content/Row", "9 List/Content/Row B:Grid/Slot"})
  expectNear(content.localPosition.y, 50, 0.01)
end)

test("a child that is dragged itself returns to its place, at scale one", function()
  local ui, events, x, y = source("Tray/Piece")
  local piece = WindowProbe.Child(ui, "Tray/Piece")
  piece.localScale = {x = 2, y = 2, z = 1}
  touch.down(x, y)
  touch.move(100, 100)
  expectEqual({Scenario.Pixel(155, 100), piece.siblingIndex}, {GREEN, 1})
  dropOnSlot()
  expectEqual(events[2], "9 Tray/Piece B:Grid/Slot")
  expectEqual({piece.localPosition.x, piece.localScale.x, piece.siblingIndex}, {50, 1, 0})
end)

test("a copy in a container does not hide the target", function()
  local ui, events, x, y = source("Boxed")
  local tray = WindowProbe.Child(ui, "Tray")
  touch.down(x, y)
  expectEqual({tray.childCount, dragLayer().childCount}, {3, 0})
  touch.move(centreOf(ui, "Ok"))
  touch.up(centreOf(ui, "Ok"))
  expectEqual({events[2], tray.childCount}, {"9 Boxed A:Ok", 2})
end)

test("a picture can stand in for the child", function()
  local ui, events, x, y = source("Gem")
  ui:SetDragDropScale("Gem", 3, 1)
  for setter, id in pairs {SetDragDropImgId = GREEN_ICON, SetDragDropRawImgId = SKY} do
    ui[setter](ui, "Gem", id)
    touch.down(x, y)
    touch.move(SLOT_X, SLOT_Y)
    expectEqual({dragLayer():GetChild(0).name, Scenario.Pixel(SLOT_X + 45, SLOT_Y)}, {"Gem_Drag", GREEN})
    expectEqual(Scenario.Pixel(SLOT_X, SLOT_Y + 20), {128, 96, 64})
    dropOnSlot()
    ui[setter](ui, "Gem", 0)
    touch.tap(x, y)
    expectLog("Image id is 0， drag failed")
    expectEqual(take(events), {"8 Gem", "9 Gem B:Grid/Slot"})
  end
end)

test("a second finger neither begins nor ends a drag", function()
  local ui, events, x, y = source("Gem")
  ui:RegisterEvent(BEGIN, "Boxed")
  touch.down(x, y, 0)
  for _, name in ipairs {"Gem", "Boxed"} do
    local otherX, otherY = centreOf(ui, name)
    touch.down(otherX, otherY, 1)
    touch.move(20, 20, 1)
    touch.up(20, 20, 1)
  end
  expectEqual(dragLayer().childCount, 1)
  dropOnSlot()
  expectEqual(events, {"8 Gem", "9 Gem B:Grid/Slot"})
end)

test("however a drag is called off, it has no end event and the window hears again", function()
  local ways = {
    function(ui, name) ui:CancelDragDrop(name) end,
    function(ui, name) ui:RemoveEvent(BEGIN, name) ui:RemoveEvent(END, name) end,
    function(ui, name) WindowProbe.Child(ui, name).object:SetActive(false) end,
    function(ui) ui.transform.object:SetActive(false) ui.transform.object:SetActive(true) end,
  }
  for _, callOff in ipairs(ways) do
    for name, isInsideEvent in pairs {Gem = true, ["Tray/Piece"] = false} do
      local ui, events, x, y = source(name)
      ui:RegisterEvent(1, "Ok")
      UI.hooks._OnUIEvent = isInsideEvent and function() callOff(ui, name) end
      touch.down(x, y)
      UI.hooks._OnUIEvent = nil
      if not isInsideEvent then callOff(ui, name) end
      dropOnSlot()
      tap(ui, "Ok")
      expectEqual({events, dragLayer().childCount}, {{"8 " .. name, "1 Ok"}, 0})
    end
  end
end)

test("a drag whose release never comes ends in the next frame, without a target", function()
  local ui, events = source("Gem")
  ControlProbe.PressWithoutRelease(ui, "Gem")
  expectEqual({events, dragLayer().childCount}, {{"8 Gem"}, 1})
  wait(2)
  expectEqual({events, dragLayer().childCount}, {{"8 Gem", "9 Gem"}, 0})
end)

test("a child that is dragged itself survives a change of the drag type on the way", function()
  local ui, _, x, y = source("Tray/Piece")
  touch.down(x, y)
  ui:SetDragDropImgId("Tray/Piece", GREEN_ICON)
  dropOnSlot()
  wait()
  assert(ui:IsActiveSelf("Tray/Piece"))
end)

test("either event may destroy the window", function()
  for _, kind in ipairs {BEGIN, END} do
    for _, name in ipairs {"Gem", "Tray/Piece"} do
      local _, _, x, y = source(name)
      UI.hooks._OnUIEvent = function(_, event)
        if event.eventType == kind then UIMgr.DestroyUI("A") end
      end
      touch.down(x, y)
      dropOnSlot()
      expectEqual({WindowProbe.State("A"), dragLayer().childCount}, {"None", 0})
    end
  end
end)
