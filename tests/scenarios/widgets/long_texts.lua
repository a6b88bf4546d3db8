-- Whatever another player sends, a text makes only the glyphs that the screen can show, and past a length no window
-- shows whole it says so once and lays out the start.
local AUTO_HEIGHT = 2 ^ 3
local LONGEST = 16384

window "Long" {
  box "Line" {component "UIText" {horizontalOverflow = "Overflow", fontSize = 24}},
  box("Wrapped", 0, 0, 600, 600) {component "UIText" {fontSize = 24}},
  box("Fitted", 0, 0, 600, 100) {
    component "UIText" {serializeFlags = AUTO_HEIGHT, verticalOverflow = "Overflow", fontSize = 24},
  },
  box "Field" {component "UIMeshText" {horizontalOverflow = "Overflow", fontSize = 24}},
}

--- `count` ideographs from U+4E00 on, each once.
local function ideographs(count, from)
  local parts = {}
  for i = 0, count - 1 do
    local c = 0x4E00 + (from or 0) + i
    parts[#parts + 1] = string.char(0xE0 + math.floor(c / 4096), 0x80 + math.floor(c / 64) % 64, 0x80 + c % 64)
  end
  return table.concat(parts)
end

local ui

test("a long text makes only what the screen shows, whatever its length", function()
  ui = open("Long")
  local oneLetter = ("a"):rep(2 ^ 20)
  -- The most glyphs that any of these may make and draw, and whether it is cut.
  for _, case in ipairs {
    {"1 MB of one letter on one line", "Line", oneLetter, made = 2, quads = 300, isCut = true},
    {"1 MB of one letter, wrapped", "Wrapped", oneLetter, made = 2, quads = 1500, isCut = true},
    {"1 MB of one letter in a fitted text", "Fitted", oneLetter, made = 2, quads = 6000, isCut = true},
    {"16 MB, wrapped", "Wrapped", ("ab "):rep(2 ^ 24 / 3), made = 3, quads = 1500, isCut = true},
    {"200,000 short lines", "Fitted", ("ab\n"):rep(200000), made = 3, quads = 400, isCut = true},
    {"1,000 new ideographs in a distance-field line", "Field", ideographs(1000), made = 100, quads = 100},
    {"<size=1000> over 10,000 ideographs in a fitted text", "Fitted",
      "<size=1000>" .. ideographs(10000, 2000) .. "</size>", made = 8, quads = 8, pages = 3},
  } do
    local made = WidgetProbe.GlyphsMade()
    ui:Text_SetText(case[2], case[3])
    wait()
    local work = {made = WidgetProbe.GlyphsMade() - made, quads = WidgetProbe.Quads(ui, case[2])}
    assert(work.made <= case.made and work.quads <= case.quads and work.quads > 0,
      ("%s: %d glyphs made and %d drawn"):format(case[1], work.made, work.quads))
    assert(WidgetProbe.GlyphPages() <= (case.pages or 2), case[1] .. ": " .. WidgetProbe.GlyphPages() .. " pages")
    local warning = ("%s: a text of %d bytes is shown up to its first %d characters"):format(case[2], #case[3], LONGEST)
    if case.isCut then expectLog(warning) else expectNoLog("is shown up to its first") end
    expectEqual(WidgetProbe.Text(ui, case[2]), case[3])
    ui:Text_SetText(case[2], "")
  end
end)

test("a fitted text of the longest length takes the same height as one a character longer", function()
  local long = ("word "):rep(LONGEST / 5 + 10)
  ui:Text_SetText("Fitted", long:sub(1, LONGEST))
  local height = ui:GetRectSize("Fitted").y
  ui:Text_SetText("Fitted", long)
  expectEqual(ui:GetRectSize("Fitted").y, height)
  expectLog("Fitted: a text of")
  assert(height > 24 * LONGEST / 5 / 25, "the whole of the kept text is laid out: " .. height)
end)
