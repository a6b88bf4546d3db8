local ONCE, PING_PONG = 0, 1
local IN_QUAD, CUSTOM_CURVE = 3, -1

options {args = {"--size", "750x1624"}}
fixture.rows("Text", {{id = "coins", desc_en = "{0} coins"}})
fixture.json("bundles/UI/Stage.bundle/hop.json", {type = "AnimationClip", loop = false, tracks = {
  {property = "Scale", times = {0, 0.1}, values = {{1, 1, 1}, {5, 5, 5}}}}})
window "Stage" {
  box("A") {"Image"},
  box("Curved") {component "UICustomCurve" {curve = {keys = {{0, 0}, {0.5, 2}, {1, 1}}}}},
  box("One") {"Image", box("Inner") {}},
  box("Two") {"Image", box("Inner") {}, box("Second") {}},
  box("Count") {"PlainText"},
  box("Pulse") {"UIAutoScale"},
  box("Clip") {component "ClipPlayer" {enabled = false, clips = {{ref = "hop"}}}},
  box("Sheet", 9, 9, 750, 1334) {},
  box("Flat", 9, 9, 0, 10) {},
}

test("every form of a move or a scale, halfway and at its end", function()
  local done, calls = spy()
  for _, case in ipairs {
    {"Tween_Move", "A", {100, 200, ONCE}, {50, 100}},
    {"Tween_Move", "A", {100, 200, ONCE, done}, {50, 100}, 1},
    {"Tween_MoveX", "A", {100, IN_QUAD}, {25, 0}},
    {"Tween_MoveX", "Curved", {100, CUSTOM_CURVE, done}, {200, 0}, 1},
    {"Tween_MoveY", "A", {100, done}, {0, 50}, 1},
    {"Tween_MoveY", "A", {100, IN_QUAD}, {0, 25}},
    {"Tween_MoveY", "A", {100, CUSTOM_CURVE, done}, {0, 50}, 1},
    {"Tween_MoveY", "A", {100, PING_PONG, IN_QUAD, done}, {0, 25}},
    {"Tween_Scale", "A", {3, 5, ONCE}, {2, 3}},
    {"Tween_Scale", "A", {3, 5, ONCE, done}, {2, 3}, 1},
    {"Tween_Scale", "A", {3, 5, PING_PONG, done}, {2, 3}},
    {"Tween_Scale", "A", {5, 9, ONCE, IN_QUAD}, {2, 3}},
    {"Tween_Scale", "A", {5, 9, PING_PONG, IN_QUAD, 1, done}, {2, 3}, 1},
  } do
    local ui, self = fresh("Stage")
    assert(ui[case[1]](ui, case[2], 0.2, unpack(case[3])) > 0)
    wait(3)
    local value = (case[1] == "Tween_Scale" and scaleOf or positionOf)(ui, case[2])
    wait(10)
    expectNear({case[1], value[1], value[2], #calls}, {case[1], case[4][1], case[4][2], case[5] or 0})
    for _, call in ipairs(take(calls)) do assert(#call == 1 and call[1] == self) end
  end
end)

test("fades take a group from one child on, or from two when they have a start", function()
  for _, case in ipairs {
    {"Tween_Alpha", "A", {0, ONCE}, 0.5},
    {"Tween_Alpha", "One", {0, ONCE}, 1, 0.5},
    {"Tween_AlphaDelay", "One", {0, 0.05, ONCE}, 1, 0.75},
    {"Tween_Alpha", "One", {0, 0.5, ONCE}, 0.25},
    {"Tween_Alpha", "Two", {0, 0.5, ONCE}, 1, 0.25},
  } do
    local ui = fresh("Stage")
    ui[case[1]](ui, case[2], 0.2, unpack(case[3]))
    wait(3)
    expectNear({alphaOf(ui, case[2]), AnimationProbe.GroupAlpha(child(ui, case[2]))}, {case[4], case[5]})
  end
end)

test("a counting text rounds up", function()
  local done, calls = spy()
  for _, case in ipairs {{{}, "6", 0}, {{done}, "6", 1}, {{"coins"}, "6 coins", 0}, {{"coins", done}, "6 coins", 1}} do
    local ui = fresh("Stage")
    ui:Tween_Value("Count", 0, 5.5, 1, unpack(case[1]))
    wait()
    expectEqual(AnimationProbe.Text(child(ui, "Count")):sub(1, 1), "1")
    waitSeconds(1)
    expectEqual({AnimationProbe.Text(child(ui, "Count")), #take(calls)}, {case[2], case[3]})
  end
end)

test("tweens stop by id, by child and with their window", function()
  local ui = fresh("Stage")
  ui:Tween_Cancel(0)
  ui:Tween_Cancel(ui:Tween_MoveY("A", 0.1, 100, error))
  UIHelper.StopTween(ui:Tween_MoveY("One", 0.1, 100, error))
  ui:Tween_Value("Count", 0, 9, 0.1, error)
  ui:Tween_Cancel("Count")
  wait(5)
  ui:Tween_MoveY("A", 0.1, 100, function() UIMgr.DestroyUI("Stage") end)
  ui:Tween_Value("Count", 0, 9, 0.1, error)
  wait(5)
  expectEqual(WindowProbe.State("Stage"), "None")
end)

test("a pulse stops with its object and starts over", function()
  local ui = fresh("Stage")
  wait(18)
  expectNear(scaleOf(ui, "Pulse"), {1.16, 1.16, 1})
  expectEqual(ui:SetActiveSelfInverse("Pulse"), false)
  wait(5)
  expectNear(scaleOf(ui, "Pulse"), {1.16, 1.16, 1})
  expectEqual({ui:SetActiveSelfInverse("Pulse"), scaleOf(ui, "Pulse")}, {true, {1, 1, 1}})
end)

test("a child plays a clip", function()
  local ui = fresh("Stage")
  ui:PlayAnim("A", "hop")
  ui:PlayAnim("Clip", "hop")
  wait(5)
  expectEqual(scaleOf(ui, "Clip"), {5, 5, 5})
end)

test("the three kinds of being active", function()
  local ui = fresh("Stage")
  local function kinds(name) return {ui:IsActiveSelf(name), ui:IsActive(name), ui:IsActiveInHierarchy(name)} end
  ui:SetActive("One", false)
  expectEqual({kinds("One"), kinds("One/Inner")}, {{false, false, false}, {true, true, false}})
  ui:SetActive(false)
  expectEqual(kinds("A"), {true, false, false})
end)

test("a child is fitted to the screen, unless it has no size", function()
  local ui = fresh("Stage")
  ui:MakeFullScreen("Sheet")
  ui:MakeFullScreen("Flat")
  expectNear({scaleOf(ui, "Sheet"), positionOf(ui, "Sheet")}, {{1, 1.2174, 1}, {0, 0, 0}})
  expectEqual({scaleOf(ui, "Flat"), positionOf(ui, "Flat")}, {{1, 1, 1}, {9, 9, 0}})
end)

test("a missing child is reported", function()
  local ui = fresh("Stage")
  expectEqual(ui:Tween_MoveX("Nobody", 1, 1, 1), 0)
  expectLog("Tween_MoveY error, ui[Stage:Nobody] not found! ")
  expectEqual(ui:Tween_Value("A", 0, 1, 1), 0)
  expectLog("Tween_Value Text error, ui[Stage:A] missing component <GameText>! ")
  expectEqual({ui:SetActiveSelfInverse("Nobody"), ui:IsActiveInHierarchy("Nobody")}, {false, false})
  expectLog("UIBehaviour[Stage].IsActive error, child ui[Nobody] not found!")
  expectLog("UIBehaviour[Stage].IsActiveInHierarchy error, child ui[Nobody] not found!")
end)

restart {args = {"--size", "1500x1334"}}

test("a child is widened with the screen", function()
  local ui = open("Stage")
  ui:MakeStandardWidth("A")
  expectNear(AnimationProbe.Size(child(ui, "A")), {x = 200, y = 100})
end)
