local relative = {isRelative = true}

-- Where a move from 0 to 1000 is after a quarter of its time.
local eases = {
  Linear = 250, OutQuad = 125, InQuad = 62.5, InBounce = 27.34, OutBounce = 472.66, AnimationCurve = 500,
  InBack = -64.14, OutBack = 817.41, InOutQuart = 125, InOutBounce = 117.19, InOutElastic = -7.81, InOutExpo = 15.63,
  InOutSine = 146.45, InOutQuint = 15.63, Spring = 663.34, Shake = 1000,
}

local animations = {
  absolute = {
    step("Move", "A", " '{0, 100, 0}' ", "{200,300,0}"),
    step("Scale", "A", "{1,2}", "{3,3,1}"),
    step("Rotate", "A", "{0,0,-30}", "{0,0,50}"),
    step("Color", "A", "{1,0,0,1}", "{0,0,1,1}"),
    step("Fill", "A", "0.2", "0.6"),
    step("Alpha", "B", "1", "0.5"),
    step("Alpha", "Parent", "", ""),
    step("Move", "B", "{0,0,999}", ""),
  },
  relative = {
    step("Move", "B", "{100,0,0}", "", relative),
    step("Scale", "B", "{1,1,0}", "", relative),
    step("Rotate", "B", "{0,0,360}", "", relative),
    step("Color", "B", "{-1,0,0,0}", "", relative),
    step("Fill", "B", "-0.5", "", relative),
  },
  delayed = {
    step("Move", "B", "{100,0,0}", "", {isRelative = true, beginTime = 1, endTime = 2}),
    step("Sound", "B", "2", "", {beginTime = 1}),
    step("Move", "A", "{1,1,0}", "{7,8,0}", {beginTime = 1}),
  },
  pingPong = {step("Scale", "A", "{2,2,1}", "{4,4,1}", {loopType = "PingPong"})},
  loop = {step("Scale", "B", "{2,2,1}", "{4,4,1}", {loopType = "Loop"})},
  dummy = {step("Dummy", "A")},
  switches = {
    step("InActive", "A"), step("Active", "A", "", "", {beginTime = 0.2}), step("Sound", "A", "2"),
    step("Effect", "B", "1", "{5,6,0}"), step("SetMask", "A"),
    step("InActive", "", "", "", {isRoot = true, beginTime = 0.4}),
  },
  faulty = {step("Fill", "Bare"), step("Color", "Bare"), step("Sound", "A", "1.5"), step("Move", "Nobody")},
  unknown = {step("Move", "A", "", "{9,9,9}"), step(12, "A")},
}
for method in pairs(eases) do
  animations[method] = {step("Move", "A", "{0,0,0}", "{1000,0,0}",
                             {aniMeth = method, aniCurve = {keys = {{0, 0}, {0.5, 1}, {1, 1}}}})}
end

loopingSounds(2)
fixture.rows("UIFx", {{id = 1, assetPath = "Fx", assetName = "Spark", isSyncLoad = 1, scale = "1_1_1"}})
fixture.json("bundles/Fx.bundle/Spark.json", node "Spark" {})
animatedWindow "Stage" {
  row = {mask = "255,0,0"},
  animations = animations,
  fx = {animGroups = {
    {groupName = "variant", uiAnimSettings = {step("InActive", "A")}},
    {groupName = "variant", aniLangType = "NotArabic", uiAnimSettings = {step("InActive", "B")}},
    {groupName = "variant", aniLangType = "Arabic", uiAnimSettings = {step("InActive", "Bare")}},
    {groupName = "arabic", aniLangType = "Arabic", uiAnimSettings = {step("InActive", "Bare")}},
  }},
  box("A") {"Image"}, box("B", 40, 0) {"Image"}, box("Bare") {},
  box("Parent", 0, -300) {"Image", box("Inner") {"Image"}},
}
window "Backdrop" {"Image"}
animatedWindow "Slide" {
  row = {openAni = "open"},
  animations = {open = {
    step("Move", "A", "{100,0,0}", "", relative), step("Alpha", "A", "0.25", "1"),
    step("Scale", "A", "{0,0,0}", "", {beginTime = 0.1}),
  }},
  box("A", 30, 30) {"Image"},
}

local function state(ui, name)
  local transform = child(ui, name)
  local color = WindowProbe.Color(transform)
  return {positionOf(ui, name), transform.localScale.x, transform.localEulerAngles.z, {color.r, color.b},
          AnimationProbe.Fill(transform)}
end

test("absolute steps run between their values, and a malformed value is the target's own", function()
  local ui = fresh("Stage")
  play(ui, "absolute", 6)
  expectNear(state(ui, "A"), {{100, 200, 0}, 2, 10, {0.5, 0.5}, 0.4})
  expectNear({alphaOf(ui, "B"), positionOf(ui, "B")}, {0.75, {20, 0, 0}})
  expectNear({alphaOf(ui, "Parent"), AnimationProbe.GroupAlpha(child(ui, "Parent"))}, {1, 0.5})
  Scenario.Screenshot("halfway")
  wait(7)
  expectNear(state(ui, "A"), {{200, 300, 0}, 3, 50, {0, 1}, 0.6})
  expectEqual(ui:IsAniPlaying("absolute"), false)
end)

test("relative steps start from where the target is, and a stop jumps to their end", function()
  local ui = fresh("Stage")
  play(ui, "relative", 6)
  expectNear(state(ui, "B"), {{90, 0, 0}, 1.5, 180, {0.5, 1}, 0.75})
  ui:StopAni("relative")
  play(ui, "relative", 3)
  expectNear(state(ui, "B"), {{165, 0, 0}, 2.25, 90, {-0.25, 1}, 0.375})
end)

test("stopped during their delay, relative steps change nothing and absolute ones take their end", function()
  local ui = fresh("Stage")
  play(ui, "delayed", 3)
  ui:StopAllAnis()
  waitSeconds(2)
  expectEqual({positionOf(ui, "B"), positionOf(ui, "A"), AnimationProbe.IsSounding(2)}, {{40, 0, 0}, {7, 8, 0}, false})
end)

test("only absolute, undelayed steps are prepared", function()
  local ui = fresh("Slide")
  expectEqual({positionOf(ui, "A"), alphaOf(ui, "A"), scaleOf(ui, "A")}, {{30, 30, 0}, 0.25, {1, 1, 1}})
end)

test("looping and dummy steps play until they are stopped, and rest where they were", function()
  local ui = fresh("Stage")
  local finish, finished = spy()
  for _, name in ipairs {"pingPong", "loop", "dummy"} do ui:PlayAni(name, finish) end
  wait(15)
  expectNear({scaleOf(ui, "A")[1], scaleOf(ui, "B")[1]}, {3.5, 2.5})
  expectEqual({ui:IsAniPlaying("pingPong"), ui:IsAniPlaying("loop"), ui:IsAniPlaying("dummy")}, {true, true, true})
  ui:StopAllAnis()
  wait(2)
  expectEqual({scaleOf(ui, "A"), scaleOf(ui, "B"), finished}, {{1, 1, 1}, {1, 1, 1}, {}})
end)

test("every ease", function()
  local ui = fresh("Stage")
  local reached = {}
  for method in pairs(eases) do
    play(ui, method, 3)
    reached[method] = positionOf(ui, "A")[1]
    ui:StopAni(method)
  end
  expectNear(reached, eases, 0.1)
end)

test("steps that act at once", function()
  open("Backdrop")
  local ui = fresh("Stage")
  ui:RemoveMask()
  wait()
  expectEqual(Scenario.Pixel(10, 10), {255, 255, 255})
  ui:PlayAni("switches")
  expectEqual({ui:IsActiveSelf("A"), positionOf(ui, "B/Spark")}, {false, {5, 6, 0}})
  wait(7)
  expectEqual({ui:IsActive("A"), Scenario.Pixel(10, 10)[1] < 128}, {true, true})
  wait(7)
  expectEqual({ui:IsActive(), ui:IsPlayingEffect("B", 1)}, {false, false})
  expectSound(2)
end)

test("the language's variant comes before the common one", function()
  local ui = fresh("Stage")
  ui:PlayAni("variant")
  ui:PlayAni("arabic")
  expectEqual({ui:IsActiveSelf("A"), ui:IsActiveSelf("B"), ui:IsActiveSelf("Bare")}, {true, false, true})
end)

test("faulty steps are reported and passed over, but an unknown type fails the animation", function()
  local ui = fresh("Stage")
  local finish, finished = spy()
  ui:PlayAni("faulty", finish)
  expectLog("UI[Stage] wnd[Bare] not found <Image> component, could not Do Fill animation!")
  for _, name in ipairs {"Fill", "Color", "Sound"} do
    expectLog("UI[Stage] load anim failed, groupName = faulty aniName = " .. name)
  end
  expectLog("Nobody")
  ui:PlayAni("unknown", finish)
  expectLog("未知UI动画类型：12")
  expectLog("UI[Stage] create ani unknown failed!")
  wait(2)
  expectEqual({#finished, positionOf(ui, "A")}, {1, {0, 0, 0}})
end)
