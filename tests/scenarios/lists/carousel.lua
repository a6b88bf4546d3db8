include "windows"
cell("Hero", "#A04060", 140, 200, "UIButton")

local function carousel(name, fields, extra)
  fields.positionCurve = {keys = {{0, -0.5}, {1, 0.5}}, wrap = "Loop"}
  fields.scaleCurve = {keys = {{0, 0.5}, {0.5, 1}, {1, 0.5}}, wrap = "Loop"}
  fields.depthCurve = {keys = {{0, 0}, {0.5, 1}, {1, 0}}, wrap = "Loop"}
  window(name) {box("Ring", 0, 0, 700, 300) {component "CarouselView"(fields)}, extra}
end
carousel("Heroes", {})
carousel("Instant", {lerpDuration = 0}, box("Handle", 0, -400) {
  component "BoxCollider" {size = {700, 100, 1}}, component "DragCarouselView" {carouselView = "/Ring"},
})

local ui, centres

local function openRing(name)
  centres = {}
  ui = reopen(name)
  ui:EnView_SetRectHandler("Ring", function(_, item, index) table.insert(centres, item .. " " .. index) end)
end

local function hero(index) return ui.transform:Find("Ring/Hero" .. index) end

local function expectPlaces(places)
  local actual = {}
  for index = 1, #places do actual[index] = hero(index - 1).localPosition.x end
  expectNear(actual, places, 0.1)
end

test("a first fill is laid out, before or after the view has started", function()
  for _, frames in ipairs {0, 10} do
    openRing("Heroes")
    wait(frames)
    local fill, filled = labeller()
    ui:EnView_Update("Ring", 5, 2, "Hero", fill)
    wait(2)
    expectPlaces {-200, -100, 0, 100, 200}
    expectNear({hero(2).localScale.x, hero(0).localScale.x, filled}, {1, 0.6, range(0, 4)})
  end
  expectEqual(Scenario.Pixel(375, 750), {0xA0, 0x40, 0x60})
  Scenario.Screenshot("five")
end)

test("a click glides to its item, and steps wrap but wait for the glide", function()
  touch.tap(375, 667)
  settle()
  touch.tap(600, 667)
  ui:EnView_Move2Next("Ring", true)
  wait(2)
  assert(hero(4).localPosition.x > 0 and hero(4).localPosition.x < 200)
  wait(6)
  expectPlaces {100, 200, -200, -100, 0}
  expectEqual(hero(4).siblingIndex, 4)
  ui:EnView_Move2Next("Ring", true)
  wait(7)
  expectPlaces {0, 100, 200, -200, -100}
  ui:EnView_Move2Next("Ring", false)
  wait(7)
  expectEqual(take(centres), {"Hero4 4", "Hero0 0", "Hero4 4"})
end)

test("a drag moves the ring and snaps to the nearest item, which is reported once", function()
  ui:EnView_Update("Ring", 5, 2, "Hero", nil)
  local release = pull(-130, 0)
  expectPlaces {235, -165, -65, 35, 135}
  release()
  settle()
  expectPlaces {200, -200, -100, 0, 100}
  expectEqual(take(centres), {"Hero3 3"})
end)

test("a move by index starts no glide, and nothing goes past the last item", function()
  ui:EnView_BeginMove("Ring", 9, true)
  expectLog("Ring has 5 items, so there is none at index 9")
  settle()
  expectPlaces {200, -200, -100, 0, 100}
  expectEqual(take(centres), {"Hero4 4"})

  local fill, filled = labeller()
  ui:EnView_Update("Ring", 8, 8, "Hero", fill)
  expectLog("none at index 7")
  expectEqual(filled, range(0, 4))
  expectPlaces {100, 200, -200, -100, 0}
end)

test("the drag controller follows a touch on a collider of its layers, and a glide may take no time", function()
  openRing("Instant")
  ui:EnView_Update("Ring", 4, 1, "Hero", nil)
  wait(2)
  for _, case in ipairs {{mask = 0, centres = {}}, {mask = -1, centres = {"Hero2 2"}}} do
    ListProbe.CastRays(ui.transform:Find("Ring"), case.mask)
    touch.down(500, 267)
    touch.move(300, 267)
    touch.up(300, 267)
    wait(2)
    expectEqual(take(centres), case.centres)
  end
  expectNear(hero(2).localPosition.x, 0)
end)

test("a callback may fail, fill the ring again or destroy the window", function()
  local actions = {error, function() ui:EnView_Update("Ring", 5, 0, "Hero", nil) end, UIMgr.DestroyUI}
  for i, action in ipairs(actions) do
    openRing("Heroes")
    local succeeded = pcall(ui.EnView_Update, ui, "Ring", 5, 0, "Hero", function() action("Heroes") end)
    expectEqual(succeeded, action ~= error)
    wait(2)
    if i < 3 then expectPlaces {0, 100, 200, -200, -100} end
  end
end)
