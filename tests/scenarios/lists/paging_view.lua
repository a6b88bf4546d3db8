include "windows"
cell("Cell", "#30A070")

local function pages(name, fields)
  fields.rows = fields.rows or 2
  fields.viewPort, fields.content, fields.pageContainer, fields.template = ".", "Content", "/Dots", "/Dot"
  window(name) {
    box("Pages", 0, 0, 300, 205) {"ClipRect", component "UIPagingView"(fields), box "Content" {}},
    box("Dots", 0, -140, 300, 20) {"ToggleGroup", component "GridLayout" {cellSize = {20, 20}, spacing = {10, 0}}},
    box "Dot" {
      active = false, component "Image" {color = "#606060"}, component "Toggle" {checkMark = "Mark", group = "/Dots"},
      box("Mark", 0, 0, 14, 14) {"Image"},
    },
  }
end
pages("Shop", {})
pages("Mirrored", {horizontalAlignMent = "Right"})
pages("Fitted", {cellSize = {85, 100}, disabledDragingAnim = true, isVerticalAlignMent = true, isCanDrag = false})
pages("Async", {isSync = false})
pages("Zeros", {rows = 0, cellSize = {0, 0}, horizontalSpaceing = 0})

local FIRST_PAGE = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12}
local SECOND_PAGE = range(8, 16)
local ui, content

local function openPages(name)
  ui = reopen(name)
  content = ui.transform:Find("Pages/Content")
  wait()
end

local function update(count, page, callback)
  ui:UIPageView_Update("Pages", count, page, "Cell", callback or labeller())
end

local function x() return ListProbe.Offset(content).x end

-- The visible page indicators, as in "o*o".
local function dots()
  local row, container = "", ui.transform:Find("Dots")
  for page = 1, container.childCount do
    local dot = container:Find("PageItem0" .. page)
    if dot.object.activeSelf then row = row .. (ListProbe.IsOn(dot) and "*" or "o") end
  end
  return row
end

test("twenty entries make three pages, and a swipe flips one", function()
  openPages("Shop")
  local onPass, passes = spy()
  local told
  ui:UIPageView_SetUpdateRectHandler("Pages", function(_, ...) onPass(...) end)
  update(20, 1, (labeller(function(...) told = {...} end)))
  expectEqual({(shown(content)), dots(), told, passes}, {FIRST_PAGE, "*oo", {12, 1, 3}, {{1, 3}}})
  expectEqual(ui:GetRectSize("Pages/Content").x, 1255)

  local release = pull(-30, 0)
  expectEqual(x(), 0)
  release()
  waitSeconds(0.3)
  assert(x() < -250 and x() > -400, "it starts fast and slows down")
  Scenario.Screenshot("flipping")
  waitSeconds(0.7)
  local indexes, items = shown(content)
  expectEqual({x(), indexes, dots(), passes[#passes]}, {-420, SECOND_PAGE, "o*o", {2, 3}})
  expectNear(placeOf(items[13]), {525, -105})
  assert(content.childCount <= 12)
  Scenario.Screenshot("second_page")

  expectEqual({ui:UIPView_Move2NextPage("Pages", false), ui:UIPView_Move2NextPage("Pages", false)}, {true, false})
  waitSeconds(1)
  expectEqual({x(), (shown(content)), dots()}, {-840, range(16, 19), "oo*"})
  swipe(30, 0)
  waitSeconds(1)
  expectEqual(x(), -420)
end)

test("pages can run to the left, or be fitted to the view", function()
  openPages("Mirrored")
  update(20, 1)
  swipe(30, 0)
  waitSeconds(1)
  expectEqual(x(), 420)
  expectNear(placeOf(select(2, shown(content))[13]), {-525, -105})

  openPages("Fitted")
  update(20, 2)
  local pitch = 90 + 85 / 6
  expectNear(placeOf(select(2, shown(content))[7]), {4 * pitch, 0})
  swipe(-30, 0)
  waitSeconds(1)
  expectNear({x(), dots()}, {-3 * pitch, "o*oo"})
end)

test("an update waits for a flip, which a stop completes", function()
  for _, finish in ipairs {function() waitSeconds(1) end, function() ui:UIPView_StopMove("Pages") end} do
    openPages("Shop")
    update(20, 1)
    ui:UIPView_Move2NextPage("Pages", false)
    update(10, 0)
    expectEqual(dots(), "o*o")
    finish()
    expectEqual({x(), (shown(content)), dots()}, {-420, {8, 9}, "o*"})
  end
end)

test("the page is kept within the pages that there are", function()
  openPages("Shop")
  local cases = {{20, 0, 0, "*oo"}, {20, 9, -840, "oo*"}, {10, 0, -420, "o*"}, {0, 0, 0, ""}, {10, 0, 0, "*o"}}
  for _, case in ipairs(cases) do
    update(case[1], case[2])
    expectEqual({x(), dots(), #shown(content) > 0}, {case[3], case[4], case[1] > 0})
  end
  update(0, 0)
  swipe(-30, 0)
  waitSeconds(1)
  expectEqual(x(), 0)
end)

test("a preload makes one item a frame, and whole or cut short it leaves the view working", function()
  for _, frames in ipairs {5, 20} do
    openPages("Shop")
    ui:UIPageView_Preload("Pages", "Cell", "Pre")
    wait(frames)
    expectEqual({content.childCount, (shown(content)), content:GetChild(0).name}, {math.min(frames, 12), {}, "Pre_0"})
    update(3, 1)
    update(20, 1)
    swipe(-30, 0)
    waitSeconds(1)
    expectEqual({(shown(content)), content.childCount}, {SECOND_PAGE, 12})
  end
end)

test("items can come at the frame's end, and an update waits for the first of them", function()
  openPages("Async")
  local fill, filled = labeller()
  update(3, 1, fill)
  update(20, 1, fill)
  expectEqual({content.childCount, dots()}, {0, "o"})
  wait(3)
  expectEqual({(shown(content)), dots()}, {FIRST_PAGE, "*oo"})

  openPages("Async")
  update(1, 1)
  wait()
  update(20, 1, fill)
  update(2, 1, fill)
  take(filled)
  wait(3)
  expectEqual({(shown(content)), filled}, {{0, 1}, {1}})
end)

test("an error or a missing item does not block the view", function()
  for _, name in ipairs {"Shop", "Async"} do
    openPages(name)
    ui:UIPageView_Update("Pages", 1, 1, "Nothing", nil)
    expectLog("assetName Nothing")
    expectLog("Failed to add child ui Nothing")
    update(20, 1)
    wait(4)
    expectEqual(shown(content), FIRST_PAGE)
  end
  openPages("Shop")
  expectFailure("boom", update, 20, 1, function() error("boom") end)
  update(20, 2)
  expectEqual(shown(content), SECOND_PAGE)
end)

test("a callback may update the view, stop its flip or destroy the window", function()
  local actions = {
    function() update(9, 0) end,
    function() ui:UIPView_StopMove("Pages") end,
    function() UIMgr.DestroyUI("Shop") end,
  }
  for i, action in ipairs(actions) do
    for _, trigger in ipairs {2, 9} do
      openPages("Shop")
      update(20, 1, (labeller(function(index)
        if index == trigger then action() end
      end)))
      swipe(-30, 0)
      waitSeconds(1)
      if i < 3 then expectEqual({x(), (shown(content))}, {-420, i == 1 and {8} or SECOND_PAGE}) end
    end
  end
end)

test("zeros give pages of one entry", function()
  openPages("Zeros")
  update(3, 1)
  expectEqual(ui:UIPView_Move2NextPage("Pages", false), false)
  wait(2)
  expectEqual({x(), dots()}, {0, "o*o"})
end)
