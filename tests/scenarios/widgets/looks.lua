-- What the widgets draw. The last test leaves a picture of all of it.
local NATIVE_SIZE = 2 ^ 4
local BACK = {64, 64, 64}

local function label(kind, text, fields)
  fields = fields or {}
  fields.text, fields.fontSize, fields.alignment = text, 100, "MiddleCenter"
  return component(kind)(fields)
end
local function gradient(mode, direction)
  return component "UIGradientColor" {mode = mode, direction = direction, gradient = {"#FF0000", "#0000FF"}}
end
local function mirror(mirrorType) return component "Mirror" {mirrorType = mirrorType} end

window "Gallery" {
  box("Back", 0, 0, 750, 1334) {component "UIImage" {color = "#404040"}},
  box("Icon", -280, 560) {icon "red"},
  box("Disc", -140, 560) {icon "red"},
  box("Blur", 0, 560) {icon "red"},
  box("Raw", 140, 560) {component "UIRawImage" {picResId = SKY}},
  box("Card", 280, 560) {
    icon "red",
    box("Raw", 0, -30, 40, 40) {component "UIRawImage" {picResId = SKY}},
    box("Name", 0, 20, 100, 40) {component "UIText" {text = "Card"}},
    box("Later", 30, 30, 20, 20) {active = false, icon "green"},
  },
  box("Across", -280, 420) {icon "halves", mirror "Horizontal"},
  box("Down", -140, 420) {icon "corner", mirror "Vertical"},
  box("Quarter", 0, 420) {icon "corner", mirror "Quarter"},
  box("Frame", 210, 420, 240, 100) {icon("frame", {imageType = "Sliced"}), mirror "Quarter"},
  box("Shade", -210, 280, 240, 100) {"UIImage", gradient("RectSize", "Horizontal")},
  box("Number", 140, 280, 200, 32) {
    component "UISpriteNumbers" {tmpImg = "Digit", prefix = "n"},
    component "UIHorizontalLayoutGroup" {childAligment = "MiddleCenter", spacing = 4, isHorizontalFit = true},
    box "Digit" {icon("n0", {serializeFlags = NATIVE_SIZE})},
  },
  box("Glyphs", -190, 120, 340, 140) {label("UIText", "■■■"), gradient("TextSelf", "Vertical")},
  box("Line", 190, 120, 340, 140) {label("UIMeshText", "■■■"), gradient("TextAll", "Horizontal")},
  box("Plain", -190, -40, 340, 140) {label("UIText", "■"), component "OutlineEffect" {distance = {6, 6}}},
  box("Mesh", 190, -40, 340, 140) {label("UIMeshText", "■", {outlineType = "Bigger", outlineColor = "#FF0000"})},
  box("Inline", 0, -200, 700, 140) {label("UIMeshText", "")},
}
fixture.file("data/Setting/Lang/cfg.txt", "[Default]\nLanguages = English\n[English]\nsuffix = _en\nBigWidth = 8\n")

local ui
local function expectPixel(childName, dx, dy, color) expectNear(pixelOf(ui, childName, dx, dy), color, 6) end

-- How far to the right of a child's centre its white ends.
local function edgeOf(childName)
  local low, high = 0, 64
  while high - low > 1 do
    local middle = (low + high) / 2
    local pixel = pixelOf(ui, childName, middle, 0)
    if math.min(unpack(pixel)) > 200 then low = middle else high = middle end
  end
  return high
end

test("grey takes a saturation and a brightness, and ends when the image is disabled", function()
  ui = open("Gallery")
  expectPixel("Icon", 0, 0, RED)
  ui:Image_SetGray("Icon", true)
  expectPixel("Icon", 0, 0, {76, 76, 76})
  ui:Image_SetGray("Icon", 0.5)
  expectPixel("Icon", 0, 0, {166, 38, 38})
  ui:Image_SetImageAndGray("Icon", "green", true, 0, 0.5)
  expectPixel("Icon", 0, 0, {225, 225, 225})
  ui:Graph_SetEnable("Icon", false)
  expectPixel("Icon", 0, 0, BACK)
  ui:Graph_SetEnable("Icon", true)
  expectPixel("Icon", 0, 0, GREEN)
end)

test("a raw image's grey can be tinted, and the tint does not pass to the material's next user", function()
  ui:RawImage_SetGray("Raw", "ff00ff")
  expectPixel("Raw", 0, 0, {150, 0, 150})
  ui:RawImage_SetGray("Raw", false)
  expectPixel("Raw", 0, 0, GREEN)
  ui:Image_SetGray("Icon", true)
  expectPixel("Icon", 0, 0, {150, 150, 150})
  ui:RawImage_SetGray("Raw", 0.5)
  expectPixel("Raw", 0, 0, {75, 202, 75})
end)

test("a sprite with split alpha keeps its shape in grey", function()
  ui:Image_SetImageAndGray("Disc", DISC, true)
  expectPixel("Disc", 0, 0, {76, 76, 76})
  expectPixel("Disc", 47, 47, BACK)
end)

test("blur mixes the colours across an edge", function()
  ui:Image_SetImageAndBlue("Blur", HALVES, false)
  expectPixel("Blur", -4, 0, RED)
  ui:Image_SetImageAndBlue("Blur", HALVES, true)
  local mixed = pixelOf(ui, "Blur", -4, 0)
  assert(mixed[1] < 220 and mixed[3] > 35, table.concat(mixed, " "))
  expectPixel("Blur", -25, 0, RED)
end)

test("a whole subtree turns grey and back", function()
  ui:SetGrayMulti("Card", true, 0, "808080")
  expectPixel("Card", -45, -45, {76, 76, 76})
  expectPixel("Card/Raw", 0, 0, {150, 150, 150})
  ui:Image_SetImageAndActive("Card/Later", GREEN_ICON)
  expectPixel("Card/Later", 0, 0, {150, 150, 150})
  ui:SetGrayMulti("Card", false, 0, "")
  expectPixel("Card", -45, -45, RED)
  expectPixel("Card/Raw", 0, 0, GREEN)
  expectNear(WidgetProbe.Color(ui, "Card/Name").r, 0.5, 0.01)
end)

test("a mirror completes a half, a quarter and a sliced frame", function()
  for _, side in ipairs {-1, 1} do
    expectPixel("Across", 40 * side, 0, RED)
    expectPixel("Across", 10 * side, 0, BLUE)
    expectPixel("Down", -40, 40 * side, RED)
    expectPixel("Down", 40, 40 * side, BLUE)
    expectPixel("Quarter", 40 * side, 40 * side, RED)
    expectPixel("Quarter", 40 * side, -10 * side, BLUE)
    expectPixel("Frame", 116 * side, 0, RED)
    expectPixel("Frame", 0, 46 * side, RED)
    expectPixel("Frame", 104 * side, 34 * side, BLUE)
  end
end)

test("a gradient spans the rectangle, each glyph or the whole line", function()
  expectPixel("Shade", 60, 0, {191, 0, 64})
  expectPixel("Shade", -60, 0, {64, 0, 191})
  local function redness(childName, dx, dy)
    local pixel = pixelOf(ui, childName, dx, dy)
    assert(pixel[2] < 10, "no glyph is there")
    return pixel[1] - pixel[3]
  end
  assert(redness("Glyphs", 0, 15) > redness("Glyphs", 0, -15) + 60)
  assert(redness("Line", -60, 0) > redness("Line", 60, 0) + 100)
end)

test("both kinds of text have an outline", function()
  local plainEdge, meshEdge = edgeOf("Plain"), edgeOf("Mesh")
  expectPixel("Mesh", meshEdge + 3, 0, RED)
  ui:Text_SetOutlineColor("Mesh", "00f")
  expectPixel("Mesh", meshEdge + 3, 0, BLUE)
  expectPixel("Mesh", meshEdge + 12, 0, BACK)

  ui:Text_SetOutlineEnabled("Plain", false)
  expectPixel("Plain", plainEdge + 3, 0, BACK)
  ui:MeshEffect_SetEnable("Plain", true)
  ui:Text_SetTextAndOutlineColor("Plain", "ff0", "00ff00")
  expectPixel("Plain", plainEdge + 3, 0, GREEN)
  expectPixel("Plain", 0, 0, {255, 255, 0})
end)

test("digits stand in a row that closes up when the number shrinks", function()
  ui:UISpriteNums_SetNum("Number", 905)
  for place, digit in ipairs {9, 0, 5} do
    expectPixel("Number", 24 * (place - 2), 0, {25 * digit, 200, 255 - 25 * digit})
  end
  ui:UISpriteNums_SetNum("Number", 7)
  expectPixel("Number", 0, 0, {175, 200, 80})
  expectPixel("Number", 24, 0, BACK)
  ui:UISpriteNums_SetNum("Number", 1234)
  expectEqual(ui:GetRectSize("Number").x, 4 * 20 + 3 * 4)
  expectEqual(WindowProbe.Child(ui, "Number").childCount, 4)
  expectEqual(WidgetProbe.SpriteName(ui, "Number/n3"), "n4")
end)

test("a digit that appears while its number is grey is grey too, and turns back with the others", function()
  ui:SetGrayMulti("Number", true, 0, "")
  ui:UISpriteNums_SetNum("Number", 77777)
  expectPixel("Number", 48, 0, pixelOf(ui, "Number", -48, 0))
  ui:SetGrayMulti("Number", false, 0, "")
  expectPixel("Number", 48, 0, {175, 200, 80})
end)

test("a distance-field text shows the resource table's sprites in its line", function()
  ui:MeshText_SetText("Inline", ("<sprite=%d>"):format(DISC))
  expectPixel("Inline", 0, 0, RED)
  ui:MeshText_SetText("Inline", ("Buy<sprite=%d>买<sprite=%d><sprite=99>"):format(GREEN_ICON, DISC))
  wait()
  expectLog("GetById Failed:T01图标资源映射表.xlsx id 99")
  Scenario.Screenshot("gallery")
end)
