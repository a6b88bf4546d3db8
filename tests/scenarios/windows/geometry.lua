-- Wider than the reference size, and at half its scale.
options {args = {"--size", "500x667"}}

window "Board" {
  box("Card", 100, 200, 80, 40) {box("Pin", 10, 0) {}},
  box "Corner" {rect = {anchorMin = {0, 0}, anchorMax = {0, 0}, pivot = {0, 0}, sizeDelta = {60, 20}}, "Image"},
  box "Sheet" {rect = {anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}}},
  node "Point" {},
}

local function xy(x, y) return {x = x, y = y} end
local function xyz(x, y, z) return {x = x, y = y, z = z or 0} end

local ui

test("the root is the screen in canvas units, and taps follow its scale", function()
  ui = open("Board")
  expectNear(UIMgr.GetUIRootSize(), xy(1000, 1334))
  expectNear({UIMgr.GetRootWidth(), ui:GetRectWidth(), ui:GetRectHeight("Card")}, {1000, 1000, 40})
  ui:RegisterEvent(1, "Corner")
  for _, x in ipairs {28, 32} do
    settle()
    touch.tap(x, 8)
  end
  expectEqual(UI.windows.Board.events, {"1 Corner"})
end)

test("points are carried from one space to another", function()
  expectNear(ui:InverseTransformPoint2UIRoot("Card/Pin"), xyz(110, 200))
  expectNear(ui:InverseTransformCenterPoint2UIRoot("Corner"), xyz(-470, -657))
  expectNear(ui:InverseTransformPoint2AnotherUI("Card", "Corner"), xyz(600, 867))
  expectNear(ui:GetInverseTransformPointAssignTier("Card", "Card/Pin", 1, 2, 0), xyz(11, 2))
  CameraMgr.SetCamaraPos(3, 4, -10)
  local ahead = SceneObject.New("Ahead", WindowProbe.mainCamTrans).transform
  ahead.localPosition = xyz(0, 0, 5)
  expectNear(ui:GetUIPosByWorld(ahead.position), xyz(0, 0), 0.01)
  ahead.localPosition = xyz(1, 0, 5)
  ui:SetUIPosByWorld("Sheet", ahead.position)
  assert(ui:GetAnchoredPosition("Sheet").x > 10)
  ui:SetAnchoredPosition("Sheet", 0, 0)
end)

test("each setter changes its own part and keeps the rest", function()
  for _, case in ipairs {
    {"SetSizeDelta", {30, 50}, "GetSizeDelta", xy(30, 50)},
    {"SetSizeDeltaX", {10}, "GetSizeDelta", xy(10, 50)},
    {"SetSizeDeltaY", {20}, "GetSizeDeltaX", 10},
    {"ScaleSizeDelta", {2, 3}, "GetRectSize", xy(20, 60)},
    {"AddSizeDelta", {1, 2}, "GetSizeDeltaY", 62},
    {"SetAnchoredPosition", {xy(5, 6)}, "GetAnchoredPosition", xy(5, 6)},
    {"SetAnchoredPositionX", {7}, "GetAnchoredPosition", xy(7, 6)},
    {"SetAnchoredPositionY", {8}, "GetAnchoredPosition", xy(7, 8)},
    {"SetAnchoredPosition3D", {1, 2, 3}, "GetAnchoredPosition3D", xyz(1, 2, 3)},
    {"SetLocalPositionX", {9}, "GetLocalPosition", xyz(9, 2, 3)},
    {"AddLocalPosition", {1, 1, -3}, "GetLocalPosition", xyz(10, 3)},
    {"SetPosition", {0, 1, 0}, "GetLocalPosition", xyz(0, 667)},
    {"SetPositionForTarget", {"Corner"}, "GetLocalPosition", xyz(-500, -667)},
    {"SetLocalPosition", {xyz(0, -667)}, "GetPosition", xyz(0, -1)},
    {"SetOffsetTop", {-30}, "GetRectSize", xy(1000, 1304), child = "Sheet"},
    {"SetOffsetBottom", {4}, "GetRectSize", xy(1000, 1300), child = "Sheet"},
    {"SetWidthWithCurrentAnchors", {900}, "GetSizeDeltaX", -100, child = "Sheet"},
    {"SetHeightWithCurrentAnchors", {334}, "GetSizeDeltaY", -1000, child = "Sheet"},
  } do
    local setter, arguments, getter, expected = unpack(case)
    ui[setter](ui, case.child or "Card", unpack(arguments))
    expectNear({setter, ui[getter](ui, case.child or "Card")}, {setter, expected})
  end
  ui:SetLocalPosition("Card", 0, 0, 0)
  ui:SetScale("Card", 2, 2, 1)
  ui:SetLocalRotation("Card", 0, 0, 90)
  expectNear(ui:InverseTransformPoint2UIRoot("Card/Pin"), xyz(0, 20))
  ui:SetParent("Card/Pin", "Board")
  expectNear(ui:GetLocalPosition("Card/Pin"), xyz(0, 20))
end)

test("children change places, and are hidden and shown together", function()
  ui:SetAsLastSibling("Card")
  ui:SetAsFirstSibling("Point")
  ui:SetSiblingIndex("Sheet", 1)
  local names = {}
  for index = 0, 5 do table.insert(names, ui:GetSibingIndexName("Board", index)) end
  expectEqual(names, {"Point", "Sheet", "Corner", "Pin", "Card", ""})
  ui:HideChilds()
  assert(not WindowProbe.Child(ui, "Card").object.activeSelf)
  ui:ShowChilds("Board")
  assert(WindowProbe.Child(ui, "Card").object.activeSelf)
end)

test("a missing child is an error line and a zero; one without a rectangle is a Lua error", function()
  expectEqual(ui:GetRectWidth("Gone"), 0)
  expectLog("[UIBase] GetRectWidth error, child ui[Board：Gone] not found! ")
  expectEqual(ui:GetSizeDelta("Gone"), xy(0, 0))
  expectLog("UIBehaviour[Board].GetSizeDelta error, child ui[Gone] not found! ")
  ui:SetParent("Card", "Gone")
  expectLog("SetParent error, child ui[Board：Gone] not found! ")
  expectEqual(ui:GetSibingIndexName("Gone", 0), "")
  expectLog("GetSibingIndexName(Gone) fail, child UI is null")
  ui:HideChilds("Gone")
  expectLog("child[Gone] is not exist")
  expectFailure('The child "Point" is not a rectangle', ui.GetRectSize, ui, "Point")
end)

test("an error line names the member that the script called, in every form of it", function()
  local cases = {
    {function() ui:SetPosition("Gone", 1, 2, 3) end, "SetPosition error, child ui[Board：Gone] not found! "},
    {function() ui:SetLocalScale("Gone", xyz(1, 2, 3)) end, "SetLocalScale error, child ui[Board：Gone] not found! "},
    {function() ui:SetSizeDelta("Gone", 1, 2) end, "SetSizeDelta error, child ui[Board：Gone] not found! "},
    {function() ui:SetUIPosByWorld("Gone", 1, 2, 3) end, "SetAnchoredPosition error, child ui[Board：Gone] not found! "},
    {
      function() ui:GetInverseTransformPointAssignTier("Card", "Gone", 1, 2, 0) end,
      "GetInverseTransformPointAssignTier error, child ui[Board：Gone] not found! ",
    },
    {
      function() ui:Text_SetTextAndColor("Gone", 2.5, "ff0000") end,
      "Text_SetTextAndColor error, ui[Board:Gone] not found! ",
    },
    {function() ui:Tween_MoveY("Gone", 1, 2, 1) end, "Tween_MoveY error, ui[Board:Gone] not found! "},
    {function() ui:Tween_MoveX("Gone", 1, 2, 1) end, "Tween_MoveY error, ui[Board:Gone] not found! "},
    {function() ui:UIToggle_IsOn("Gone") end, "UIToggle_SetCallback error, ui[Board:Gone] not found! "},
    {
      function() ui:RawImage_SetGray("Corner", true) end,
      "RawImage_SetGray error, ui[Board:Corner] missing component <UIRawImage>! ",
    },
  }
  for _, case in ipairs(cases) do
    case[1]()
    expectLog(case[2])
  end
end)

test("a text is formatted", function() expectEqual(UIHelper.FormatStr("{1}/{0:D2}", 7, "of"), "of/07") end)
