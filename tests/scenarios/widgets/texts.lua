local SEC_EX, MIN_SEC, HOUR_MIN_SEC, SEC_HUNDREDTHS, SEC = 1, 2, 3, 4, 5
local AUTO_WIDTH, AUTO_HEIGHT = 2 ^ 2, 2 ^ 3
local PAUSE_GAME, RESUME_GAME = 5301, 5302

fixture.rows("Text", {{id = "hello", desc_en = "Hello"}, {id = "score", desc_en = "{0} of {1}"}})
local MALFORMED = {
  {"{99999999999} left", "malformed placeholder {99999999999}"},
  {"{0", "a brace without its partner"},
  {"{x}", "malformed placeholder {x}"},
  {"{0,wide}", "malformed placeholder {0,wide}"},
  {"{0}:{2}", "no argument for {2}"},
}
for number, case in ipairs(MALFORMED) do fixture.rows("Text", {{id = "malformed" .. number, desc_en = case[1]}}) end

window "Texts" {
  box "Title" {component "UIText" {txtId = "hello", color = "#00FF00"}},
  box "Mesh" {component "UIMeshText" {txtId = "hello", isAutoWidth = true, horizontalOverflow = "Overflow"}},
  box "Later" {active = false, component "UIText" {txtId = "hello"}},
  box "Wide" {component "UIText" {serializeFlags = AUTO_WIDTH, horizontalOverflow = "Overflow", fontSize = 30}},
  box "Tall" {component "UIText" {serializeFlags = AUTO_HEIGHT, verticalOverflow = "Overflow"}},
  box "Clock" {"UIText"},
  box "Empty" {},
}

local ui
local function textOf(childName) return WidgetProbe.Text(ui, childName) end
local function setActive(childName, isActive) WindowProbe.Child(ui, childName).object:SetActive(isActive) end

test("a text id shows unless a script has set the text before", function()
  ui = open("Texts")
  ui:Text_SetText("Later", "mine")
  setActive("Later", true)
  expectEqual({textOf("Title"), textOf("Mesh"), textOf("Later")}, {"Hello", "Hello", "mine"})
end)

test("ids are formats only with arguments, and numbers have seven digits", function()
  for _, case in ipairs {
    {"Text_SetTextId", {"score"}, "{0} of {1}"},
    {"Text_SetTextId", {"score", 3, "ten"}, "3 of ten"},
    {"Text_SetTextAndColor", {2.5, "f00"}, "2.5"},
    {"Text_SetTextAndColor", {"2.50", "f00"}, "2.50"},
    {"Text_SetTextAndResetColor", {1 / 3}, "0.3333333"},
    {"Text_SetTextAndResetColor", {1200}, "1200"},
    {"Text_SetTextAndResetColor", {0}, "0"},
    {"Text_SetTextAndResetColor", {-123456789}, "-1.234568E+08"},
    {"Text_SetTextIdAndResetColor", {"hello"}, "Hello"},
    {"MeshText_SetTextId", {"score"}, "{0} of {1}"},
  } do
    ui[case[1]](ui, "Mesh", unpack(case[2]))
    expectEqual(textOf("Mesh"), case[3])
  end
end)

test("a reset brings back the colour before the first change", function()
  ui:Text_SetColor("Title", "12345")
  expectEqual(WidgetProbe.Color(ui, "Title"), {r = 1, g = 1, b = 1, a = 1})
  ui:Text_SetTextIdAndColor("Title", "hello", "#f00")
  expectEqual(WidgetProbe.Color(ui, "Title"), {r = 1, g = 0, b = 0, a = 1})
  ui:Text_ResetColor("Title")
  expectEqual(WidgetProbe.Color(ui, "Title"), {r = 0, g = 1, b = 0, a = 1})
end)

test("a rectangle follows its text", function()
  local long = "a good many words to wrap or not"
  for _, childName in ipairs {"Wide", "Tall", "Mesh"} do ui:Text_SetText(childName, long) end
  assert(ui:GetRectSize("Wide").x > 400 and ui:GetRectSize("Wide").y == 100)
  assert(ui:GetRectSize("Tall").y > 110 and ui:GetRectSize("Tall").x == 100)
  wait()
  assert(ui:GetRectSize("Mesh").x > 300)
  ui:Text_SetText("Wide", "")
  expectEqual(ui:GetRectSize("Wide").x, 30)
end)

test("each kind of countdown has its form", function()
  for _, case in ipairs {
    {MIN_SEC, 61500, "", "^01:01$"},
    {77, 61500, "{0}m {1}s", "^1m 1s$"},
    {HOUR_MIN_SEC, 3723500, "", "^01:02:03$"},
    {HOUR_MIN_SEC, 2 ^ 33 + 500, "{0} h", "^2386 h$"},
    {SEC_HUNDREDTHS, 61590, "", "^61:[45]%d$"},
    {SEC, 500, "in {0}", "^in 1$"},
    {SEC_EX, 1500, "unused", "^2$"},
    {SEC_EX, 570, "", "^0%.5$"},
  } do
    ui:TextCD_Stop("Clock")
    ui:TextCD_Begin("Clock", case[1], TimeMgr.clientStartup + case[2], case[3])
    waitUntil(function() return textOf("Clock") ~= "" end, 3)
    assert(textOf("Clock"):find(case[4]), textOf("Clock") .. " is not " .. case[4])
  end
  expectLog("Text_StopCD error, ui[Texts:Clock] missing component <UITextCD>! ")
end)

test("the moment comes once and the end every time, both without arguments", function()
  local onMoment, moments = spy()
  local onEnd, ends = spy()
  ui:TextCD_OnComplete("Clock", onEnd)
  ui:TextCD_BeginSomeTime("Clock", SEC, 2.9)
  ui:TextCD_OnMoment("Clock", 1000, onMoment)
  waitSeconds(0.9)
  expectEqual(moments, {})
  waitSeconds(1)
  expectEqual({moments, ends, textOf("Clock")}, {{{}}, {}, "1"})
  waitSeconds(0.3)
  expectEqual({ends, textOf("Clock")}, {{{}}, ""})
  ui:TextCD_BeginSomeTime("Clock", SEC, -math.huge)
  waitSeconds(0.3)
  expectEqual({moments, ends}, {{{}}, {{}, {}}})
end)

test("a moment can register the next", function()
  local onLast, lasts = spy()
  ui:TextCD_BeginSomeTime("Clock", SEC, 2)
  ui:TextCD_OnMoment("Clock", 1500, function() ui:TextCD_OnMoment("Clock", 1000, onLast) end)
  waitSeconds(2.2)
  expectEqual(#lasts, 1)
end)

test("a pause keeps the time left, and being disabled does not", function()
  ui:TextCD_BeginSomeTime("Clock", SEC, 10)
  waitSeconds(0.5)
  ui:TextCD_Pause("Clock")
  waitSeconds(2)
  ui:TextCD_Resume("Clock")
  wait(2)
  expectEqual(textOf("Clock"), "10")
  setActive("Clock", false)
  waitSeconds(2)
  expectEqual(textOf("Clock"), "10")
  setActive("Clock", true)
  wait(2)
  expectEqual(textOf("Clock"), "8")

  EventMgr.Notify(PAUSE_GAME)
  waitSeconds(2)
  EventMgr.Notify(RESUME_GAME)
  expectEqual(textOf("Clock"), "8")
end)

test("a countdown that begins during a pause can be paused", function()
  ui:TextCD_Pause("Clock")
  ui:TextCD_BeginSomeTime("Clock", SEC, 5)
  waitSeconds(0.5)
  ui:TextCD_Pause("Clock")
  waitSeconds(2)
  expectEqual(textOf("Clock"), "5")
end)

test("what cannot count down says so", function()
  ui:TextCD_OnMoment("Clock", 0, error)
  expectLog("RegisterMomentCallback Fail!!! remainTime:0 func==null:False")
  ui:TextCD_BeginSomeTime("Empty", SEC, 1)
  expectLog("[UITextCD] missing the component of UIText, Path:")
  expectLog("not found UIText Component")
  ui:TextCD_Begin("Nobody", SEC, 0, "")
  expectLog("Text_BeginCD error, ui[Texts:Nobody] not found! ")
end)

test("a format that cannot be filled is an error at the call, as it is for a text id", function()
  ui:TextCD_Begin("Clock", MIN_SEC, TimeMgr.clientStartup + 61500, "{0}m {1}s")
  wait(3)
  for number, case in ipairs(MALFORMED) do
    local format, message = unpack(case)
    expectFailure(message, ui.Text_SetTextId, ui, "Title", "malformed" .. number, 1, 2)
    expectFailure(message, ui.TextCD_Begin, ui, "Clock", MIN_SEC, TimeMgr.clientStartup + 5000, format)
    expectFailure(message, ui.TextCD_BeginSomeTime, ui, "Clock", MIN_SEC, 5, format)
  end
  waitSeconds(1)
  expectEqual(textOf("Clock"), "1m 0s")
  expectEqual(textOf("Title"), "Hello")
end)

test("the end can begin the next countdown, or destroy the window", function()
  ui:TextCD_OnComplete("Clock", function()
    ui:TextCD_OnComplete("Clock", function() UIMgr.DestroyUI("Texts") end)
    ui:TextCD_BeginSomeTime("Clock", SEC, 1, "again {0}")
  end)
  ui:TextCD_BeginSomeTime("Clock", SEC, 0)
  waitSeconds(0.5)
  expectEqual(textOf("Clock"), "again 1")
  waitSeconds(1)
  expectEqual(WindowProbe.State("Texts"), "None")
end)
