include "windows"
cell("Cell", "#3070C0")
cell("Other", "#C07030")

local function list(name, width, height, fields, scroll)
  fields.scrollRect, fields.content = ".", "Content"
  scrollWindow(name, width, height, scroll or {}, component "UIScrollView"(fields))
end

local PADDING = {left = 1, right = 2, top = 3, bottom = 4}
local SIDEWAYS = {horizontal = true, vertical = false}
list("Bag", 205, 500, {cols = 2})
list("Padded", 308, 500, {cols = 2, padding = PADDING, isRTL = true, isResetSizeToFit = true})
list("Upward", 205, 500, {cols = 2, padding = PADDING, verticalCellAlignMent = "Bottom"})
list("Left", 300, 205, {alignment = "Horizontal", rows = 2, padding = PADDING}, SIDEWAYS)
list("Right", 300, 205, {alignment = "Horizontal", rows = 2, horizontalCellAlignMent = "Right"}, SIDEWAYS)
list("Zeros", 205, 500, {cols = 0, cellSize = {0, 0}, verticalSpaceing = 0, isResetSizeToFit = true})
window "Broken" {box "List" {"UIScrollView"}}

local LIST = "Frame/List"

local function openList(name)
  local ui = reopen(name)
  wait()
  return ui, ui.transform:Find(LIST .. "/Content")
end

test("a thousand entries need twelve objects, after a fling and after a jump to the end", function()
  local ui, content = openList("Bag")
  local fill, filled = labeller()
  local onScroll, scrolls = spy()
  ui:UIScrollView_Update(LIST, 1000, "Cell", 0, fill)
  ui:UIScrollView_SetValueChangeCallback(LIST, onScroll)
  expectEqual(ui:GetRectSize(LIST .. "/Content").y, 52495)
  expectEqual(take(filled), range(0, 11))
  expectEqual({content:GetChild(0).name, content:GetChild(11).name}, {"Cell_0", "Cell_11"})
  expectEqual({ui:UIScrollView_IsLineTopOfBottom(LIST, 7), ui:UIScrollView_IsLineTopOfBottom(LIST, 8)}, {true, false})

  local release = pull(0, 300)
  local dragged = ListProbe.Offset(content).y
  release()
  waitSeconds(4)
  local y = ListProbe.Offset(content).y
  assert(y > dragged + 300, "the list coasts on")
  local first = 2 * math.floor(y / 105)
  expectEqual(shown(content), range(first, first + 11))
  expectEqual(filled, range(12, first + 11))
  expectEqual(content.childCount, 12)
  assert(scrolls[1][1] == UI.windows.Bag)
  Scenario.Screenshot("flung")

  for line, expected in pairs {[-2] = 51995, [10] = 1050, [9999] = 51995} do
    ui:UIScrollView_SetLineIndex(LIST, line)
    expectEqual(ListProbe.Offset(content).y, expected)
  end
  ui:UIScrollView_SetLineIndex(LIST, -2)
  wait()
  expectEqual(shown(content), range(990, 999))
  expectEqual(content.childCount, 12)
  expectEqual(Scenario.Pixel(470, 425), {0x30, 0x70, 0xC0})
  Scenario.Screenshot("end")
end)

test("each template has its own spare items, and the names go on counting", function()
  local ui, content = openList("Bag")
  local fill, filled = labeller()
  ui:UIScrollView_Update(LIST, 3, "Cell", 5, fill)
  expectEqual(ListProbe.Offset(content).y, 0)
  ui:UIScrollView_Update(LIST, 2, "Other", "Gem", -1, fill)
  local indexes, items = shown(content)
  expectEqual({indexes, items[0].name}, {{0, 1}, "Gem_3"})
  ui:UIScrollView_Update(LIST, 3, "Cell", -1, fill)
  expectEqual(content.childCount, 5)
  ui:UIScrollView_Update(LIST, 0, "Cell", -1, fill)
  expectEqual({(shown(content)), ui:GetRectSize(LIST .. "/Content").y}, {{}, 0})

  ui:UIScrollView_Update(LIST, 100, "Cell", 0, fill)
  local other, others = labeller()
  ui:UIScrollView_SetCallback(LIST, other)
  take(filled)
  ui:UIScrollView_SetLineIndex(LIST, 1)
  wait()
  expectEqual({filled, others}, {{}, {12, 13}})
end)

test("every arrangement places its items and finds its end", function()
  local cases = {
    {"Padded", place = {2, -108}, axis = "y", length = 2102, jump = 1602, first = 30, size = {x = 150, y = 100}},
    {"Upward", place = {105, 105}, axis = "y", length = 2102},
    {"Left", place = {106, -105}, axis = "x", length = 2098, jump = -1798, first = 34},
    {"Right", place = {-105, -105}, axis = "x", length = 2095, jump = 1795, first = 34},
  }
  for _, case in ipairs(cases) do
    local ui, content = openList(case[1])
    ui:UIScrollView_Update(LIST, 40, "Cell", -1, (labeller()))
    local _, items = shown(content)
    expectNear(placeOf(items[3]), case.place)
    expectEqual(ui:GetRectSize(items[3].name), case.size or {x = 100, y = 100})
    expectEqual(ui:GetRectSize(LIST .. "/Content")[case.axis], case.length)
    if case.jump then
      ui:UIScrollView_SetLineIndex(LIST, -2)
      wait()
      expectNear(ListProbe.Offset(content)[case.axis], case.jump)
      expectEqual(shown(content), range(case.first, 39))
    end
  end
end)

test("an update during a drag does not jump, and leaves no item past the count", function()
  local ui, content = openList("Bag")
  local fill, filled = labeller()
  ui:UIScrollView_Update(LIST, 100, "Cell", 0, fill)
  local release = pull(0, 60)
  take(filled)
  ui:UIScrollView_Update(LIST, 3, "Cell", 20, fill)
  expectEqual(#shown(content), 12)
  release()
  wait()
  expectEqual({(shown(content)), filled}, {{0, 1, 2}, {}})
end)

test("an error or a missing item ends the pass and reaches the caller", function()
  local ui, content = openList("Bag")
  expectFailure("boom", ui.UIScrollView_Update, ui, LIST, 20, "Cell", 0, (labeller(function(index)
    assert(index ~= 2, "boom")
  end)))
  expectFailure("Item is null, assetName = Nothing", ui.UIScrollView_Update, ui, LIST, 20, "Nothing", 0, nil)
  expectLog("assetName Nothing")
  expectLog("Failed to add child ui Nothing")
  ui:UIScrollView_Update(LIST, 20, "Cell", 0, (labeller()))
  expectEqual(shown(content), range(0, 11))
end)

test("an update from a callback runs whole after the pass, even one that fails", function()
  for _, case in ipairs {{count = 0}, {count = 3}, {count = 3, fails = true}} do
    local ui, content = openList("Bag")
    local inner, innerFilled = labeller()
    local outer, outerFilled = labeller(function(index)
      if index ~= 1 then return end
      ui:UIScrollView_Update(LIST, case.count, "Other", 0, inner)
      assert(not case.fails)
    end)
    expectEqual(pcall(ui.UIScrollView_Update, ui, LIST, 5, "Cell", 0, outer), not case.fails)
    expectEqual(outerFilled, range(0, case.fails and 1 or 4))
    expectEqual({innerFilled, (shown(content))}, {range(0, case.count - 1), range(0, case.count - 1)})
  end
end)

test("a callback that always updates the list does not hold up the frame", function()
  local ui = openList("Bag")
  local again, filled
  again, filled = labeller(function() ui:UIScrollView_Update(LIST, 1, "Cell", -1, again) end)
  ui:UIScrollView_Update(LIST, 1, "Cell", -1, again)
  local soFar = #filled
  wait(2)
  assert(#filled > soFar)
end)

test("a callback may destroy its item or the window, in an update or in a scroll", function()
  local ui, content = openList("Bag")
  ui:UIScrollView_Update(LIST, 4, "Cell", 0, function(_, name) ui:DestroyUIElement(name) end)
  ui:UIScrollView_Update(LIST, 4, "Cell", 0, (labeller()))
  wait()
  expectEqual(shown(content), range(0, 3))

  for _, fatal in ipairs {3, 12} do
    ui = openList("Bag")
    local fill, filled = labeller(function(index)
      if index == fatal then UIMgr.DestroyUI("Bag") end
    end)
    ui:UIScrollView_Update(LIST, 100, "Cell", 0, fill)
    swipe(0, 300)
    wait(5)
    expectEqual(filled, range(0, fatal))
  end
end)

test("the scroll rectangle takes a value after a fixed step, and can be switched off", function()
  local ui, content = openList("Bag")
  ui:UIScrollView_Update(LIST, 100, "Cell", 0, (labeller()))
  ui:SetScrollRectBarValue(LIST, -3)
  expectEqual(ListProbe.Offset(content).y, 0)
  wait(5)
  expectNear(ListProbe.Offset(content), {x = 0, y = 4745}, 0.01)
  ui:SetScrollRectEnabled(LIST, false)
  swipe(0, -200)
  expectNear(ListProbe.Offset(content).y, 4745, 0.01)
end)

test("zeros and missing parts do no harm", function()
  local ui, content = openList("Zeros")
  ui:UIScrollView_Update(LIST, 1e12, "Cell", 1e12, (labeller()))
  swipe(0, 100)
  expectEqual(shown(content), {0})

  ui = reopen("Broken")
  ui:UIScrollView_Update("List", 3, "Cell", 0, nil)
  expectLog("[UIScrollView] scrollRect or content is null")
  expectEqual(ui:UIPView_Move2NextPage("List", true), false)
  expectLog("UIPView_Move2NextPage error, ui[Broken:List] missing component <UIPagingView>! ")
  ui:SetScrollRectBarValue("Nowhere", 1)
  expectLog("SetScrollBarValue error, ui[Broken:Nowhere] not found! ")
end)
