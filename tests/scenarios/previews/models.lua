local FRONT, ASIDE, WIDE = 1, 2, 3
fixture.rows("UIPreview", {
  {id = FRONT, camPos = "0_1.5_-3", camDir = "18_0_0", camViewSize = 40, dir = "0_30_0"},
  {id = ASIDE, camPos = "0_0.5_-3", camViewSize = 40, pos = "5_0_0"},
  {id = WIDE, camPos = "3_0.5_-12", camViewSize = 45},
})
window "Hero" {
  box("Back", 0, 0, 750, 1334) {component "Image" {color = "#00FF00"}},
  box("Top", 0, 300, 500, 500) {"UIRawImage"},
  box("Low", 0, -250, 500, 500) {"UIRawImage"},
  box("Pad", 0, -600, 500, 100) {"Image"},
}

local ui, view

-- What fills the middle of an image: the red hero, the blue one, or the green back behind it.
local function seenIn(name)
  local pixel = Scenario.Pixel(centreOf(ui, name))
  for i, colour in ipairs {"red", "back", "blue"} do
    if pixel[i] > 30 and pixel[1] + pixel[2] + pixel[3] - pixel[i] < 10 then return colour end
  end
  return table.concat(pixel, ",")
end

local function show(name, previewId, heroId)
  local shown = ui:ShowHero(name, previewId, heroId)
  wait(10)
  return shown
end

-- The camera is the view's first child.
local function model() return view.transform:GetChild(1) end
local function body() return model():GetChild(0):Find("Body") end

test("the image shows the model, and the old one stays until the next has loaded", function()
  switchScene(HALL)
  ui = open("Hero")
  view = ui:ShowHero("Top", FRONT, 101)
  expectEqual({view.name, view.isShow, view.previewId, view.createCmd}, {"view_1", false, FRONT})
  expectEqual({view.renderTarget.name, view.renderTarget.object.activeSelf}, {"Top", false})
  wait(10)
  Scenario.Screenshot("hero")
  expectEqual({seenIn("Top"), view.isShow, model().position.x}, {"red", true, 200})

  assert(ui:ShowHero("Top", FRONT, 102) == view)
  local seen
  repeat
    wait()
    seen = seenIn("Top")
  until seen ~= "red"
  expectEqual({seen, PreviewProbe.EntityCount()}, {"blue", 1})
end)

test("the model casts its shadow on the image, beside it along the light", function()
  -- The back dimmed to a darker green, as a grey shadow over it dims it.
  local function shadeAt(x, y)
    local pixel = Scenario.Pixel(x, y)
    if pixel[1] < 10 and pixel[3] < 10 and pixel[2] > 245 then return "back" end
    if math.abs(pixel[1] - pixel[3]) < 10 and pixel[2] > pixel[1] + 30 and pixel[2] < 200 then return "shadow" end
    return table.concat(pixel, ",")
  end
  local x, y = centreOf(ui, "Top")
  expectEqual({shadeAt(x + 150, y - 90), shadeAt(x - 200, y - 90)}, {"shadow", "back"})
end)

test("another row moves the model, and a missing one puts it at the view's origin", function()
  view:SwitchPreviewId(ASIDE)
  expectEqual({model().position.x, seenIn("Top")}, {205, "back"})
  view:SwitchPreviewId(99)
  expectLog("UIPreview.xlsx id 99")
  expectEqual({model().position.x, seenIn("Top")}, {200, "blue"})
end)

test("hiding unloads both models of a change, and another image reuses the view", function()
  ui:ShowHero("Top", FRONT, 101)
  ui:HideHero("Top")
  wait(10)
  expectEqual({seenIn("Top"), view.isShow, PreviewProbe.EntityCount()}, {"back", false, 0})
  assert(show("Low", FRONT, 101) == view)
  expectEqual({seenIn("Top"), seenIn("Low")}, {"back", "red"})
end)

test("requests that come before the model wait for it, without their callback", function()
  local done, calls = spy()
  ui:ShowHero("Low", FRONT, 102)
  ui:SwitchAppearance("Low", HAT)
  ui:SwitchAppearance("Low", HAT)
  ui:PlayHeroAnim("Low", "hop")
  ui:PlayHeroAnim("Low", "rise", done)
  ui:PlayHeroFx("Low", SPARK, "")
  waitSeconds(1.5)
  assert(body().localPosition.y > 2)
  expectEqual({body().childCount, model().childCount, calls}, {1, 2, {}})
  ui:RemoveAppearance("Low", HAT)
  expectEqual(body().childCount, 0)
  view:SetEntityAnim("idle", true)
end)

test("a drag turns the model ten degrees a move, and only a click plays the animation", function()
  local done, calls = spy()
  ui:SpinModelWithDrag("Low")
  ui:PlayModelPreviewAni("Low", "hop", done)
  ui:SpinModelWithDrag("Low", "Pad")
  expectLog("The current component does not exist RawImage")
  for _, case in ipairs {{"Low", -40, 60}, {"Pad", 60, 30}} do
    local x, y = centreOf(ui, case[1])
    touch.down(x, y)
    for step = 1, 3 do touch.move(x + step * case[2], y) end
    touch.up(x + 3 * case[2], y)
    expectNear(model().eulerAngles.y, case[3], 0.01)
  end
  waitSeconds(1)
  expectEqual(calls, {})
  tap(ui, "Low")
  waitSeconds(1)
  expectEqual(calls, {{}})
end)

test("a missing child or image is a line in the log", function()
  expectEqual(ui:ShowHero("Pad", FRONT, 101), nil)
  expectLog("ShowHero")
  ui:RemoveAppearance("None", HAT, false)
  expectLog("SwitchAppearanceId error")
  ui:OpenModelDrag("None")
  expectLog("UIBehaviour[Hero].OpenModelDrag error, child ui[None] not found!")
end)

test("a callback may destroy the window, whose views are then parked", function()
  ui:PlayHeroAnim("Low", "hop", function() UIMgr.DestroyUI("Hero") end)
  waitSeconds(1)
  expectEqual({view.isShow, PreviewProbe.EntityCount()}, {false, 0})
  ui = open("Hero")
  assert(show("Top", FRONT, 101) == view)
end)

test("a scene switch destroys the view, and the image gets a new one", function()
  switchScene(ARENA)
  expectEqual({view.isDestroy, view.isShow, seenIn("Top")}, {true, false, "back"})
  expectFailure("destroyed", view.Hide, view)
  ui:PlayHeroAnim("Top", "hop")
  view = show("Top", FRONT, 101)
  expectEqual({view.name, view.isDestroy, seenIn("Top")}, {"view_2", false, "red"})
end)

test("the heroes of a group close the gap that one leaves", function()
  local low = WindowProbe.Child(ui, "Low")
  assert(not PreviewProbe.ShowGroup(WindowProbe.Child(ui, "Top"), WIDE, {101}))
  assert(PreviewProbe.ShowGroup(low, WIDE, {101, 102, 101, 102}))
  wait(10)
  expectEqual(ui:ShowHero("Low", FRONT, 101), nil)
  Scenario.Screenshot("group")
  local group = SceneObject.Find("view_3").transform
  local third, fourth = group:GetChild(3), group:GetChild(4)
  PreviewProbe.RemoveGroupHero(low, 1)
  expectEqual({third.localPosition.x, fourth.localPosition.x}, {2, 4})
  PreviewProbe.RemoveGroupHero(low, 3)
  PreviewProbe.RemoveGroupHero(low, 1)
  expectEqual({fourth.localPosition.x, PreviewProbe.EntityCount()}, {2, 3})
  ui:HideHero("Low")
  expectEqual(PreviewProbe.EntityCount(), 1)
end)
