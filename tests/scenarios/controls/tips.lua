local function toast(name)
  return box(name, 0, 0, 400, 50) {active = false, paint "#202020", label("Text", "", "#ffffff")}
end

local function toasts(name, fields)
  fields.toasts, fields.toastTexts = {"A", "B"}, {"A/Text", "B/Text"}
  return box(name) {component "UIErrorTips"(fields), toast "A", toast "B"}
end

window "Tips" {
  toasts("Toasts", {appearSpeed = 200, pushToPos = {0, 190}, stayTime = 1, disappearTime = 0.5}),
  toasts("Still", {appearSpeed = 0, pushSpeed = 0, stayTime = 0, disappearTime = 0}),
  box("Bar", 0, 500, 600, 50) {
    paint "#402060", "ClipRect", component "UIGameTips" {text = "Text", moveTime = 2},
    box("Text", 0, 0, 100, 50) {
      component "UIText" {fontSize = 30, alignment = "MiddleCenter", horizontalOverflow = "Overflow"},
    },
  },
}

-- The texts that begin to rise, in order, until all toasts have been hidden.
local function playOut(ui, name)
  local texts, heights = {}, {}
  waitUntil(function()
    local isBusy = false
    for _, path in ipairs {name .. "/A", name .. "/B"} do
      local child = WindowProbe.Child(ui, path)
      local height = child.object.activeSelf and child.localPosition.y or math.huge
      if height < (heights[path] or math.huge) then table.insert(texts, WidgetProbe.Text(ui, path .. "/Text")) end
      heights[path], isBusy = height, isBusy or child.object.activeSelf
    end
    return not isBusy
  end, 600)
  return texts
end

test("a toast rises and rests, and the next pushes it up and away", function()
  local ui = fresh("Tips")
  local first = WindowProbe.Child(ui, "Toasts/B")
  ui:Toast_ShowErrorTips("Toasts", 1, "Not enough gold", 0, 0)
  waitSeconds(0.2)
  expectNear({first.localPosition.y / 100, WidgetProbe.GroupAlpha(ui, "Toasts/B")}, {0.4, 0.5}, 0.1)
  waitSeconds(0.4)
  expectEqual({first.localPosition.y, WidgetProbe.GroupAlpha(ui, "Toasts/B")}, {100, 1})
  ui:Toast_ShowErrorTips("Toasts", 2, "The bag is full", 0, 0)
  ControlProbe.AddTip(ui, "Bar", "The arena opens at noon", 1, 1)
  waitSeconds(0.5)
  Scenario.Screenshot("tips")
  expectNear(first.localPosition.y, 145, 7)
  waitSeconds(0.4)
  expectEqual(first.object.activeSelf, false)
end)

test("waiting tips come by weight and age, merged by their priority", function()
  local ui = fresh("Tips")
  for _, tip in ipairs {{1, "now", 0, 0}, {2, "low", 0, 1}, {2, "dropped", 1, 1}, {2, "again", 0, 1},
                        {2, "old", 1, 5}, {2, "high", 2, 5}} do
    ui:Toast_ShowErrorTips("Toasts", unpack(tip))
  end
  waitSeconds(1)
  expectEqual(WindowProbe.Child(ui, "Toasts/A").object.activeSelf, false)
  expectEqual(playOut(ui, "Toasts"), {"now", "high", "low", "again"})
end)

test("a tip repeats, and speeds of zero take no time", function()
  local ui = fresh("Tips")
  ControlProbe.AddTip(ui, "Toasts", "x", 0, 3)
  expectEqual(playOut(ui, "Toasts"), {"x", "x", "x"})
  ui:Toast_ShowErrorTips("Still", 1, "y", 0, 0)
  expectEqual(playOut(ui, "Still"), {"y"})
end)

test("the marquee runs each line from edge to edge, and says when it is dry", function()
  local ui = fresh("Tips")
  local text, done, calls = WindowProbe.Child(ui, "Bar/Text"), spy()
  ControlProbe.OnTipsDone(ui, "Bar", done)
  ControlProbe.AddTip(ui, "Bar", "Twice", 0.5, 2)
  ControlProbe.AddTip(ui, "Bar", "Slowly", 0, 1)
  assert(text.localPosition.x > 320)
  waitSeconds(0.8)
  expectEqual(WidgetProbe.Text(ui, "Bar/Text"), "Twice")
  waitUntil(function() return WidgetProbe.Text(ui, "Bar/Text") == "Slowly" end, 10)
  local start = text.localPosition.x
  waitSeconds(1.9)
  expectEqual(#calls, 0)
  waitSeconds(0.3)
  expectEqual({#calls, WidgetProbe.Text(ui, "Bar/Text")}, {1, ""})
  expectNear(text.localPosition.x, -start - 10, 0.01)
end)
