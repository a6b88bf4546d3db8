include "windows"
cell("Card", "#3070C0", 300, 100)
cell("Line", "#C07030", 300, 40)
cell("Poster", "#7030C0", 300, 400)
scrollWindow("Chat", 300, 300, {}, component "UIMixScrollView" {scrollRect = ".", content = "Content"})

local LIST = "Frame/List"
local ui, content, filled

-- Cards and lines by turns, unless `first` names the first entry's template.
local function openChat(count, after, first)
  ui = reopen("Chat")
  content = ui.transform:Find(LIST .. "/Content")
  local fill
  fill, filled = labeller(after)
  for name, height in pairs {Card = 100, Line = 40, Poster = 400} do
    ui:SetMixScrollViewTemplate(LIST, name, height, fill)
  end
  for index = 1, count do
    ui:SetMixScrollViewIndexTemplate(LIST, index, index == 1 and first or index % 2 == 1 and "Card" or "Line")
  end
  wait()
end

local function height() return ui:GetRectSize(LIST .. "/Content").y end

test("entries are stacked by their templates' heights, and keep their objects", function()
  openChat(3)
  ui:MixScrollView_Update(LIST, 3, 1)
  ui:MixScrollView_Update(LIST, 3, -1)
  local _, items = shown(content)
  expectNear({placeOf(items[0]), placeOf(items[1]), placeOf(items[2])}, {{0, 0}, {0, -105}, {0, -150}})
  expectEqual({height(), content.childCount, items[2].name, filled}, {250, 3, "Card_1", {0, 1, 2, 0, 1, 2}})

  ui:SetMixScrollViewIndexTemplate(LIST, 1, "Line")
  ui:MixScrollView_Update(LIST, 2, -1)
  local indexes
  indexes, items = shown(content)
  expectNear({indexes, items[0].name, placeOf(items[1]), height()}, {{0, 1}, "Line_1", {0, -45}, 85})
  ui:MixScrollView_Update(LIST, 0, -1)
  expectEqual({(shown(content)), height()}, {{}, 300})
end)

test("a drag fills only the entries that come in, and a jump goes as far as fills the view", function()
  openChat(100)
  ui:MixScrollView_Update(LIST, 100, 1)
  expectEqual(take(filled), range(0, 4))
  local release = pull(0, 400)
  wait(15)
  expectNear({ListProbe.Offset(content).y, (shown(content)), filled}, {320, range(4, 9), range(5, 9)})
  release()
  Scenario.Screenshot("dragged")
  waitSeconds(1)

  ui:MixScrollView_Update(LIST, 100, -1)
  expectEqual(shown(content)[1], 4)
  ui:MixScrollView_Update(LIST, 100, 99)
  expectEqual({ListProbe.Offset(content).y, (shown(content))}, {7155, range(95, 99)})
  assert(content.childCount <= 8)
end)

test("entries come in below a tall one that is still the first", function()
  openChat(20, nil, "Poster")
  ui:MixScrollView_Update(LIST, 20, 1)
  local release = pull(0, 400)
  wait(15)
  expectEqual(shown(content), range(0, 5))
  release()
end)

test("bad indexes and templates are ignored, and counts are clamped", function()
  openChat(2)
  for _, index in ipairs {0, 4} do
    ui:SetMixScrollViewIndexTemplate(LIST, index, "Card")
    expectLog(("The index %d is outside 1..3"):format(index))
  end
  ui:SetMixScrollViewIndexTemplate(LIST, 3, "Nothing")
  expectLog("The template Nothing has not been set")
  ui:MixScrollView_Update(LIST, 50, 50)
  expectEqual({(shown(content)), height()}, {{0, 1}, 145})
end)

test("a callback may fail, change the entries, disable the view or destroy the window", function()
  local cases = {
    {function() error("boom") end, fails = true, left = {0, 1, 2}},
    {function() ui:MixScrollView_Update(LIST, 1, 1) end, left = {0}},
    {function() ui:SetMixScrollViewIndexTemplate(LIST, 2, "Card") end, left = {0, 1, 2}},
    {function() ui.transform:Find(LIST).object:SetActive(false) end, left = {}},
    {function() UIMgr.DestroyUI("Chat") end},
  }
  for _, case in ipairs(cases) do
    openChat(3, function()
      if #filled == 2 then case[1]() end
    end)
    expectEqual(pcall(ui.MixScrollView_Update, ui, LIST, 3, 1), not case.fails)
    wait(2)
    if case.left then
      ui:MixScrollView_Update(LIST, 3, 1)
      expectEqual(shown(content), case.left)
    end
  end
end)
