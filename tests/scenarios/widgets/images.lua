local function bar(name)
  return box(name, 0, 0, 200, 20) {icon("red", {imageType = "Filled", fillMethod = "Horizontal"})}
end

window "Images" {
  box "Icon" {icon("red", {color = "#FFFF00"})},
  box "Hidden" {active = false, icon "red"},
  box "Grouped" {icon "red", "AlphaGroup"},
  box "Raw" {active = false, "UIRawImage"},
  box "Flip" {icon "n1", component "UIImageAnim" {prefix = "n", beginIndex = 3, endIndex = 4, playFrames = 5}},
  bar "Bar", bar "Pulse",
  box "Row" {component "UIHorizontalLayoutGroup" {isHorizontalFit = true}, box "A" {}, box "B" {}},
  box "Column" {component "UIVerticalLayoutGroup" {isVerticalFit = true}, box "A" {}, box "B" {}},
}

local ui
local function alphaOf(childName) return WidgetProbe.Color(ui, childName).a end

test("a frame animation steps through its sprites", function()
  ui = open("Images")
  expectEqual(WidgetProbe.SpriteName(ui, "Flip"), "n3")
  waitSeconds(0.3)
  expectEqual(WidgetProbe.SpriteName(ui, "Flip"), "n4")
end)

test("a sprite is set by name or by id, and a bad one leaves the name", function()
  ui:Image_SetImage("Icon", "green")
  expectEqual(WidgetProbe.SpriteName(ui, "Icon"), "green")
  ui:Image_SetImage("Icon", DISC)
  ui:Image_SetImage("Icon", 99)
  expectLog("GetById Failed:T01图标资源映射表.xlsx id 99")
  expectLog("[UIAtlasMgr] ResourceCfg doesn't conatins 99 ,UIImage Path:[UICanvas/UIMainView/Normal/Images/Icon].")
  ui:Image_SetImage("Icon", "2")
  expectLog("[UIImage] sprite[Split.2] is not exist or null")
  expectEqual(WidgetProbe.SpriteName(ui, "Icon"), "disc")

  ui:Image_SetImageAndActive("Hidden", "green")
  assert(WindowProbe.Child(ui, "Hidden").object.activeSelf)
  expectEqual(WidgetProbe.SpriteName(ui, "Hidden"), "green")
end)

test("a reset brings back the colour before the first change", function()
  ui:Image_SetAlpha("Icon", 0.5)
  ui:Image_SetColor("Icon", "0000ff")
  expectEqual(WidgetProbe.Color(ui, "Icon"), {r = 0, g = 0, b = 1, a = 1})
  ui:Image_ResetColor("Icon")
  expectEqual(WidgetProbe.Color(ui, "Icon"), {r = 1, g = 1, b = 0, a = 1})
end)

test("each alpha operation has its own range, and a group comes first", function()
  ui:Image_SetAlpha("Grouped", 0.25)
  expectEqual({WidgetProbe.GroupAlpha(ui, "Grouped"), alphaOf("Grouped")}, {0.25, 1})
  ui:Graph_SetAlpha("Grouped", 128)
  expectNear(alphaOf("Grouped"), 0.502, 0.001)
  for given, alpha in pairs {[0.5] = 0.5, [255] = 1, [-1] = 0} do
    ui:RawImage_SetAlpha("Raw", given)
    expectEqual(alphaOf("Raw"), alpha)
  end
  ui:Graph_SetRayCastTarget("Grouped", false)
  expectEqual(WidgetProbe.IsRaycastTarget(ui, "Grouped"), false)
end)

test("a raw image covers the screen", function()
  ui:RawImage_SetAlpha("Raw", 1)
  ui:RawImage_SetImageAndActive("Raw", SKY)
  ui:RawImage_MakeFullScreen("Raw")
  expectNear(WindowProbe.Child(ui, "Raw").localScale, {x = 66.7, y = 66.7, z = 1}, 0.01)
  wait()
  expectEqual({Scenario.Pixel(0, 0), Scenario.Pixel(749, 1333)}, {GREEN, GREEN})
end)

test("a timed fill calls back without arguments, and the callback can start the next", function()
  local dropped, droppedCalls = spy()
  local second, secondCalls = spy()
  ui:Image_AutoFillAmount("Bar", 0, 1, 0.1, dropped)
  local function drain() ui:Image_AutoFillAmount("Bar", 1, 0, 1, second) end
  assert(ui:Image_AutoFillAmount("Bar", 0.2, 0.6, 1, drain) > 0)
  waitSeconds(0.5)
  expectNear(WidgetProbe.Fill(ui, "Bar"), 0.4, 0.02)
  waitSeconds(1.7)
  expectEqual({WidgetProbe.Fill(ui, "Bar"), droppedCalls, secondCalls}, {0, {}, {{}}})
end)

test("a fill between two server times starts where the span stands", function()
  local done, calls = spy()
  ui:Image_AutoFill4TimeStamp("Bar", TimeMgr.serverSecond - 1, TimeMgr.serverSecond + 1, false, done)
  expectEqual(WidgetProbe.Fill(ui, "Bar"), 0.5)
  waitSeconds(1)
  expectNear(WidgetProbe.Fill(ui, "Bar"), 0.75, 0.02)
  ui:Image_AutoFill4TimeStamp("Bar", 5, 5, false, done)
  expectEqual(WidgetProbe.Fill(ui, "Bar"), 1)
  wait(2)
  expectEqual(calls, {{}})
end)

test("a looping fill swings back", function()
  assert(ui:Image_AutoFillAmountLoop("Pulse", 0, 1, 1) > 0)
  waitSeconds(1.7)
  expectNear(WidgetProbe.Fill(ui, "Pulse"), 0.3, 0.04)
end)

test("groups sort on request", function()
  expectEqual(ui:GetRectSize("Row"), {x = 100, y = 100})
  ui:UIHoriLayourGroup_Sort("Row")
  ui:UIVertLayourGroup_Sort("Column")
  expectEqual({ui:GetRectSize("Row"), ui:GetRectSize("Column")}, {{x = 200, y = 100}, {x = 100, y = 200}})
end)

test("a wrong child gives a line and the neutral result", function()
  expectEqual(ui:Image_AutoFillAmount("Icon", 0, 1, 1, nil), 0)
  expectLog("[UIBehaviour] UIBehaviour[{0}].Image_AutoFillAmount error, image type mast Image.Type.Filled! ")
  expectEqual(ui:Image_AutoFillAmountLoop("Icon", 0, 1, 1), 0)
  expectLog("UIBehaviour[Images].Image_AutoFillAmount error")
  ui:Image_SetImageAndActive("Nobody", HALVES)
  expectLog("Image_SetImage error, ui[Images:Nobody] not found! ")
  ui:Image_SetAlpha("Raw", 1)
  expectLog("Image_SetAlpha error, ui[Images:Raw] missing component <UIImage>! ")
end)

test("a window that is destroyed by its fill's callback lets go of its atlases and textures", function()
  ui:Image_AutoFillAmount("Bar", 0, 1, 0.1, function() UIMgr.DestroyUI("Images") end)
  waitSeconds(0.3)
  expectEqual({WindowProbe.IsBundleOpen("UI/UIAtlas"), WindowProbe.IsBundleOpen("Pictures")}, {false, false})
end)
