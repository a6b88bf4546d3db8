-- Texts of any characters, in every kind of widget that shows or takes one.
include("windows")

local AUTO_HEIGHT = 2 ^ 3
local BATCH = 4096

FILL = {anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}}

-- A text in a box, in the size of 20 that all of them share, so that a glyph is drawn once for all.
function text(name, x, y, width, height, kind, fields)
  fields = fields or {}
  fields.fontSize, fields.color, fields.raycastTarget = 20, "#000000", false
  return box(name, x, y, width, height) {component(kind or "UIText")(fields)}
end

function label(name) return node(name) {rect = FILL, component "UIText" {fontSize = 20, raycastTarget = false}} end

window "Texts" {
  text("Fitted", -180, 550, 300, 40, "UIText", {serializeFlags = AUTO_HEIGHT, verticalOverflow = "Overflow"}),
  text("Mesh", 180, 550, 300, 100, "UIMeshText"),
  text("Line", 0, 400, 700, 40, "UIText", {horizontalOverflow = "Overflow"}),
  box("Toasts") {
    component "UIErrorTips" {toasts = {"A", "B"}, toastTexts = {"A/Text", "B/Text"}, appearSpeed = 0, pushSpeed = 0,
                             stayTime = 0, disappearTime = 0},
    box("A", 0, 0, 400, 50) {active = false, label("Text")},
    box("B", 0, 0, 400, 50) {active = false, label("Text")},
  },
  box("Pick", 0, -100, 300, 60) {
    "Image", component "UIDropdown" {template = "Template", caption = "Caption"}, label("Caption"),
    node "Template" {
      active = false, rect = {anchorMin = {0, 0}, anchorMax = {1, 0}, pivot = {0.5, 1}, sizeDelta = {0, 200}},
      box("Item", 0, 0, 300, 60) {"Toggle", label("Label")},
    },
  },
  box("Field", 0, -300, 400, 60) {"Image", component "UIInputField" {label = "Text"}, label("Text")},
}

-- UTF-8, except that a surrogate has the three bytes that CESU-8 gives it, as a script may hold them.
local function encoded(code)
  local function next(shift) return string.char(0x80 + math.floor(code / 2 ^ shift) % 64) end
  if code < 0x80 then return string.char(code) end
  if code < 0x800 then return string.char(0xC0 + math.floor(code / 64)) .. next(0) end
  if code < 0x10000 then return string.char(0xE0 + math.floor(code / 4096)) .. next(6) .. next(0) end
  return string.char(0xF0 + math.floor(code / 262144)) .. next(12) .. next(6) .. next(0)
end

-- What a field keeps of it: no control characters, and U+FFFD for each byte of a surrogate.
local function typed(code)
  if code < 0x20 or code == 0x7F then return "" end
  if code >= 0xD800 and code <= 0xDFFF then return ("\239\191\189"):rep(3) end
  return encoded(code)
end

-- Each code point of a batch between "a" and a space, as a script sets it and as a field keeps it when typed.
local function batch(first, last)
  local set, kept = {}, {}
  for code = first, last do
    set[#set + 1], kept[#kept + 1] = "a" .. encoded(code) .. " ", "a" .. typed(code) .. " "
  end
  return table.concat(set), table.concat(kept)
end

local shows = {
  Fitted = function(ui, characters)
    ui:Text_SetText("Fitted", characters)
    wait()
    assert(ui:GetRectSize("Fitted").y > 200)
  end,
  Line = function(ui, characters) ui:Text_SetText("Line", characters) end,
  Mesh = function(ui, characters) ui:MeshText_SetText("Mesh", characters) end,
  Toast = function(ui, characters, first)
    ui:Toast_ShowErrorTips("Toasts", first, characters, 0, 0)
    waitUntil(function()
      return WidgetProbe.Text(ui, "Toasts/A/Text") == characters or WidgetProbe.Text(ui, "Toasts/B/Text") == characters
    end, 10)
  end,
  Pick = function(ui, characters)
    ui:DropDown_Clear("Pick")
    ui:DropDown_AddOption("Pick", characters)
    ui:DropDown_SetValue("Pick", 0, false)
    ui:DropDown_RefreshShownValue("Pick")
    expectEqual(WidgetProbe.Text(ui, "Pick/Caption"), characters)
  end,
  Set = function(ui, characters, _, kept)
    ui:Input_SetText("Field", characters)
    expectEqual(ui:Input_GetText("Field"), kept)
  end,
  Typed = function(ui, characters, _, kept)
    ui:Input_SetText("Field", "")
    Scenario.Type(characters)
    wait()
    expectEqual(ui:Input_GetText("Field"), kept)
  end,
}

-- Shows every code point from `first` to `last` in the widgets named, a batch at a time, and types them into the field.
function sweep(first, last, names)
  local ui = open("Texts")
  tap(ui, "Field")
  for from = first, last, BATCH do
    local characters, kept = batch(from, math.min(from + BATCH - 1, last))
    for _, name in ipairs(names) do shows[name](ui, characters, from, kept) end
    wait()
  end
end
