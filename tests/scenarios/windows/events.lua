local CLICK, HOVER, PRESS, LONG_PRESS, BEGIN_DRAG, DRAG, END_DRAG, DOUBLE_CLICK = 1, 2, 3, 4, 5, 6, 7, 11
local PAUSE, RESUME = 5301, 5302
local NOT_ANSWER = 1

window "Pad" {
  box("Plain", -200, 300) {},
  box("Button", 200, 300) {"Image", "UIButton"},
  box("Eager", 200, 100) {"Image", component "UIButton" {invalidTime = 0}},
  box("Slow", 0, 100) {"Image", component "UIButton" {invalidTime = 1000}},
  box("Bouncy", -200, 100) {"Image", "UIScaleButton"},
  box("Under", 0, -300) {"Image"},
  box("Idle", 0, -300) {"Image", "UIButton"},
}
window "Deaf" {row = {eventType = NOT_ANSWER}, box("Sheet", 0, 0, 750, 1334) {"Image"}}

atStart(function() assert(ServicesProbe.OpenSpeaker()) end)

local ui, events

local function freshPad(child, ...)
  if ui then UIMgr.DestroyUI("Pad") end
  ui = open("Pad")
  events = UI.windows.Pad.events
  for _, kind in ipairs {...} do ui:RegisterEvent(kind, child) end
  settle()
  return centreOf(ui, child)
end

local function expectHeard(...) expectEqual(take(events), {...}) end

-- A child with a button and one without must answer alike.
for _, child in ipairs {"Plain", "Button"} do
  local function heard(kind, suffix) return kind .. " " .. child .. (suffix or "") end

  test(child .. ": a click waits for a second one only when double clicks are registered", function()
    local x, y = freshPad(child, CLICK, CLICK)
    touch.tap(x, y)
    expectHeard(heard(CLICK))
    expectEqual(UIMgr.IsUILastClickScreenLeft(), child == "Plain")

    ui:RegisterEvent(DOUBLE_CLICK, child)
    tap(ui, child)
    waitSeconds(0.25)
    expectHeard()
    waitSeconds(0.1)
    expectHeard(heard(CLICK))

    tap(ui, child)
    wait(3)
    touch.tap(x, y)
    settle()
    expectHeard(heard(DOUBLE_CLICK))

    ui:RemoveEvent(CLICK, child)
    tap(ui, child)
    settle()
    expectHeard()
  end)

  test(child .. ": clicks arrive while the game is paused", function()
    freshPad(child, CLICK)
    EventMgr.Notify(PAUSE)
    for _ = 1, 3 do tap(ui, child) end
    EventMgr.Notify(RESUME)
    expectHeard(heard(CLICK), heard(CLICK), heard(CLICK))
  end)

  test(child .. ": a long press begins after 600 ms and ends with the release", function()
    local x, y = freshPad(child, PRESS, LONG_PRESS)
    touch.down(x, y)
    waitSeconds(0.5)
    touch.up(x, y)
    waitSeconds(0.5)
    expectHeard(heard(PRESS, " down"), heard(PRESS))
    touch.down(x, y)
    waitSeconds(0.7)
    touch.up(x, y)
    expectHeard(heard(PRESS, " down"), heard(LONG_PRESS, " down"), heard(LONG_PRESS), heard(PRESS))
  end)

  test(child .. ": a second finger leaves no long press behind", function()
    local x, y = freshPad(child, LONG_PRESS)
    for _, step in ipairs {touch.down, touch.up} do
      for finger = 0, 1 do step(x, y, finger) end
    end
    waitSeconds(1)
    expectHeard()
  end)

  test(child .. ": hiding the window drops a waiting click and a long press", function()
    local x, y = freshPad(child, CLICK, DOUBLE_CLICK, LONG_PRESS)
    touch.tap(x, y)
    touch.down(x, y)
    UIMgr.HideUI("Pad")
    waitSeconds(1)
    touch.up(x, y)
    expectHeard()
  end)

  test(child .. ": the press of a quick tap debounces its click", function()
    touch.tap(freshPad(child, CLICK, PRESS))
    settle()
    expectHeard(heard(PRESS, " down"), heard(PRESS))
  end)
end

test("one debounce serves all children", function()
  local x, y = freshPad("Eager", CLICK)
  ui:RegisterEvent(CLICK, "Plain")
  touch.tap(x, y)
  touch.tap(centreOf(ui, "Plain"))
  touch.tap(x, y)
  expectHeard("1 Eager", "1 Eager")
end)

test("a button cools down between clicks, unless told not to", function()
  for child, expected in pairs {Button = 1, Eager = 2} do
    local x, y = freshPad(child, CLICK)
    touch.tap(x, y)
    -- Elsewhere, so that the next one is no double click.
    touch.tap(5, 5)
    touch.tap(x, y)
    expectEqual({child, #events}, {child, expected})
  end
end)

test("a waiting click that the cool-down refuses does not make the next one double", function()
  freshPad("Slow", CLICK, DOUBLE_CLICK)
  for _ = 1, 4 do tap(ui, "Slow") end
  settle()
  expectHeard("1 Slow", "1 Slow")
end)

test("a button takes pointers only while something listens and it is interactable", function()
  freshPad("Under", CLICK)
  tap(ui, "Idle")
  ui:RegisterEvent(CLICK, "Idle")
  tap(ui, "Idle")
  WindowProbe.SetInteractable(WindowProbe.Child(ui, "Idle"), false)
  tap(ui, "Idle")
  ui:RemoveEvent(CLICK, "Idle")
  tap(ui, "Idle")
  expectHeard("1 Under", "1 Idle", "1 Under")
end)

test("a scale button shrinks under the finger, and a release inside it still clicks", function()
  local x, y = freshPad("Bouncy", CLICK)
  local button = WindowProbe.Child(ui, "Bouncy")
  touch.down(x, y)
  wait(3)
  expectNear(button.localScale, {x = 0.8, y = 0.8, z = 1})
  touch.up(x, y)
  settle()
  expectNear(button.localScale, {x = 1, y = 1, z = 1})
  expectHeard("1 Bouncy")
end)

test("a button raises the click that the pointer system misses, 300 ms late", function()
  local x, y = freshPad("Button", CLICK)
  touch.down(x, y)
  UIMgr.RemoveFromScreen("Pad")
  ui.transform.localScale = {x = 1, y = 1, z = 1}
  touch.up(x, y)
  waitSeconds(0.25)
  expectHeard()
  waitSeconds(0.1)
  expectHeard("1 Button")
end)

test("drags and hovers", function()
  local x, y = freshPad("Plain", BEGIN_DRAG, DRAG, END_DRAG, CLICK)
  touch.down(x, y)
  touch.move(x + 20, y)
  touch.up(x + 20, y)
  expectHeard("5 Plain", "6 Plain", "7 Plain")
  touch.tap(freshPad("Under", HOVER))
  wait()
  expectHeard("2 Under down", "2 Under")
  ui:RegisterEvent(HOVER, "Plain")
  expectLog("the gameObject [Plain] missing component:Graphic, can not register UI event")
end)

test("a window that is deaf, or off the screen, answers no pointer", function()
  freshPad("Under", CLICK)
  open("Deaf")
  UIMgr.RemoveFromScreen("Pad")
  assert(ui:IsTemporaryHide() and ui:IsActive())
  tap(ui, "Under")
  expectHeard()
  UIMgr.MoveToScreen("Pad")
  tap(ui, "Under")
  expectHeard("1 Under")
end)

test("a click is heard, and a hover is not", function()
  local x, y = freshPad("Under", HOVER)
  for _ = 1, 12 do ServicesProbe.Hear() end
  touch.tap(x, y)
  expectEqual(ServicesProbe.Hear(), 0)
  ui:RegisterEvent(CLICK, "Plain")
  tap(ui, "Plain")
  expectNear(ServicesProbe.Hear(), 500, 15)
end)

test("a script can neither spoil later events nor register on a missing child", function()
  freshPad("Plain", CLICK)
  UI.hooks._OnUIEvent = function(_, event) event.eventType, event.fromName = 99, "Other" end
  tap(ui, "Plain")
  tap(ui, "Plain")
  expectHeard("1 Plain", "1 Plain")
  expectEqual(UIEventHandler._CreateUIEventHandler().eventType, CLICK)
  ui:RegisterEvent(PRESS, "Gone")
  expectLog("Register ui event:3 failed, UI: Pad, could not found ui Gone")
  ui:RemoveEvent(PRESS, "Gone")
  expectLog("Register ui event failed, UI: Pad, could not found ui Gone")
end)
