local TIMED, LOOP, ASYNC, NEVER, BOUND, BROKEN, FLASH, ANIMATED, SPARKS = 1, 2, 3, 4, 5, 6, 7, 8, 9

local function effect(row)
  row.assetPath, row.assetName = "Fx", row.assetName or "Glow"
  row.scale, row.isSyncLoad = row.scale or "1_1_1", row.isSyncLoad or 1
  fixture.rows("UIFx", {row})
end

effect {id = TIMED, delayTime = 1, time = 2, audioId = 2, offset = "3_4_0", scale = "2_2_1"}
effect {id = LOOP, addSortingOrder = 50, scale = "2_2_1"}
effect {id = ASYNC, isSyncLoad = 0}
effect {id = NEVER, isNotPlayLowerLv = 1}
effect {id = BOUND, bindUIs = "Shrine:Slot"}
effect {id = BROKEN, assetName = "Nothing"}
effect {id = FLASH, time = 0.2}
effect {id = ANIMATED, assetName = "Puppet", delayTime = 0.1}
effect {id = SPARKS, assetName = "Sparks", scale = "100_100_100"}
loopingSounds(2)

fixture.json("bundles/Fx.bundle/Glow.json", node "Glow" {})
fixture.json("bundles/Fx.bundle/Sparks.json", node "Sparks" {
  component "ParticleEmitter" {rate = 0, burst = 60, shape = "Disc", radius = 1, duration = 9, lifetimeRange = {9, 9},
                               speedRange = {0, 0}, sizeRange = {1.5, 1.5},
                               startColor = "#00FF00", endColor = "#00FF00"},
  "ParticleRenderer",
})
fixture.json("bundles/Fx.bundle/raise.json", {type = "AnimationClip", tracks = {
  {path = "Arm", property = "Position", times = {0, 1}, values = {{0, 9, 0}, {0, 9, 0}}}}})
fixture.json("bundles/Fx.bundle/Puppet.json", node "Puppet" {
  component "Animator" {layers = {{states = {{name = "idle"}, {name = "raise", clip = {ref = "raise"}}}}}},
  node "Arm" {},
})
window "Stage" {layer = "UI", box("Slot", 0, 0, 500, 500) {component "Image" {color = "#FF0000"}}, box("Other") {}}
window "Cover" {box("Sheet", 200, 0, 400, 200) {component "Image" {color = "#0000FF"}}}
window "Shrine" {box("Slot") {}}

local function shown(ui, slot)
  local count, parent = 0, child(ui, slot or "Slot")
  for i = 0, parent.childCount - 1 do count = count + (parent:GetChild(i).object.activeSelf and 1 or 0) end
  return count
end

local function instance(ui) return child(ui, "Slot"):GetChild(0) end

local function stage()
  local ui, self = fresh("Stage")
  wait(2)
  return ui, self
end

test("an effect's delay counts twice in its life, and a second play loads nothing", function()
  local ui, self = stage()
  local start, started = spy()
  local stop, stopped = spy()
  ui:PlayEffect("Slot", TIMED, start, stop, 0, 0)
  wait(29)
  expectEqual({shown(ui), #started, ui:IsPlayingEffect("Slot", TIMED)}, {0, 0, true})
  wait()
  local first = instance(ui)
  expectEqual({shown(ui), started[1][1] == self, started[1][2] == first}, {1, true, true})
  expectEqual({xyz(first.localPosition), xyz(first.localScale)}, {{3, 4, 0}, {2, 2, 1}})
  wait(89)
  expectEqual({#stopped, AnimationProbe.IsSounding(2)}, {0, true})
  wait(2)
  expectEqual({#stopped, shown(ui), ui:IsPlayingEffect("Slot", TIMED), AnimationProbe.IsSounding(2)},
              {1, 0, false, false})

  ui:PlayEffect("Slot", TIMED, nil, 0, 1)
  wait(30)
  expectEqual({instance(ui) == first, xyz(first.localPosition), AnimationProbe.BundleRefs("Fx")}, {true, {0, 1, 0}, 1})
end)

test("instances and their bundle go with the last window that played them", function()
  local ui, shrine = stage(), open("Cover")
  expectEqual(AnimationProbe.BundleRefs("Fx"), 0)
  ui:PlayEffect("Slot", FLASH)
  shrine:PlayEffect("Sheet", FLASH)
  ui:PlayEffect("Other", LOOP)
  waitSeconds(0.3)
  UIMgr.DestroyUI("Stage")
  wait(2)
  expectEqual({AnimationProbe.IdleEffects(), AnimationProbe.BundleRefs("Fx")}, {2, 2})
  UIMgr.DestroyUI("Cover")
  expectEqual({AnimationProbe.IdleEffects(), AnimationProbe.BundleRefs("Fx")}, {0, 0})

  ui = stage()
  ui:PlayEffect("Slot", LOOP, error)
  ui:PlayEffect("Slot", ASYNC, error)
  AnimationProbe.Logout()
  waitUntil(function() return not WindowProbe.IsBundleOpen("Fx") end)
  expectEqual(shown(ui), 0)
end)

test("played again, a timed effect starts over and a looping one goes on", function()
  local ui = stage()
  local start, started = spy()
  for _ = 1, 4 do
    ui:PlayEffect("Slot", FLASH, start, nil, 0, 0)
    ui:PlayEffect("Other", LOOP, start, nil, 0, 0)
    wait(4)
  end
  expectEqual({shown(ui), shown(ui, "Other"), #started}, {1, 1, 5})
  ui:StopEffect("Slot")
  wait(2)
  expectEqual({shown(ui), shown(ui, "Other")}, {0, 1})
end)

test("stopping and replaying a loading effect gives one instance, which can be stopped", function()
  local ui = stage()
  ui:PlayEffect("Slot", ASYNC)
  ui:StopEffect("Slot", ASYNC)
  ui:PlayEffect("Slot", ASYNC)
  ui:PlayEffect("Slot", ASYNC)
  ui:SetEffectScale("Slot", ASYNC, 2, 3)
  waitUntil(function() return shown(ui) > 0 end)
  wait(5)
  expectEqual({shown(ui), xyz(instance(ui).localScale), AnimationProbe.BundleRefs("Fx")}, {1, {2, 3, 0}, 1})
  ui:StopEffect("Slot", ASYNC)
  wait(2)
  expectEqual(shown(ui), 0)
end)

test("asked for again, a load that was stopped goes on with the functions of its first request", function()
  local ui = stage()
  local firstStart, firstStarted = spy()
  local firstStop, firstStopped = spy()
  local secondStart, secondStarted = spy()
  local secondStop, secondStopped = spy()
  ui:PlayEffect("Slot", ASYNC, firstStart, firstStop, 0, 0)
  ui:StopEffect("Slot", ASYNC)
  expectEqual(ui:IsPlayingEffect("Slot", ASYNC), false)
  ui:PlayEffect("Slot", ASYNC, secondStart, secondStop, 0, 0)
  expectEqual(ui:IsPlayingEffect("Slot", ASYNC), true)
  waitUntil(function() return shown(ui) > 0 end)
  expectEqual({#firstStarted, #secondStarted, firstStarted[1][2] == instance(ui)}, {1, 0, true})
  ui:StopEffect("Slot", ASYNC)
  wait(2)
  expectEqual({shown(ui), #firstStopped, #secondStopped, AnimationProbe.IdleEffects()}, {0, 1, 0, 1})
end)

test("a pose set during the delay is kept, and does not reach the next use", function()
  local ui = stage()
  ui:PlayEffect("Slot", TIMED)
  ui:SetEffectScale("Slot", TIMED, 5, 6)
  ui:SetEffectRotation("Slot", TIMED, 0, 0, 90)
  wait(30)
  expectNear({xyz(instance(ui).localScale), instance(ui).localEulerAngles.z}, {{5, 6, 0}, 90})
  ui:StopAllEffects()
  wait(2)
  ui:PlayEffect("Slot", TIMED)
  wait(30)
  expectNear({xyz(instance(ui).localScale), instance(ui).localEulerAngles.z}, {{2, 2, 1}, 0})
  ui:MakeEffectFullScreen("Slot", TIMED, 375, 1334 / 4)
  ui:MakeEffectFullScreen("Slot", TIMED, 0, 100)
  expectNear(xyz(instance(ui).localScale), {4, 8, 0})
end)

test("an effect is drawn over its window and under the next, and follows its window's order", function()
  local ui = stage()
  ui:PlayEffect("Slot", SPARKS)
  ui:PlayEffect("Other", LOOP)
  open("Cover")
  wait(3)
  Scenario.Screenshot("between")
  local function colours() return {Scenario.Pixel(140, 667), Scenario.Pixel(345, 667), Scenario.Pixel(405, 667)} end
  expectNear(colours(), {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, 8)
  UIMgr.ShowUI("Stage", false, -1, -1)
  wait()
  expectNear(colours(), {{255, 0, 0}, {0, 255, 0}, {0, 255, 0}}, 8)
  local order = ui:GetSortingOrder()
  expectEqual({AnimationProbe.SortingOrder(instance(ui)), AnimationProbe.SortingOrder(child(ui, "Other/Glow"))},
              {order + 2, order + 8})
  UIMgr.DestroyUI("Cover")
end)

test("an animation waits for its effect to appear and its window to open", function()
  local ui = stage()
  UIMgr.HideUI("Stage")
  ui:PlayEffect("Slot", ANIMATED)
  ui:SetEffectAnim("Slot", ANIMATED, "raise")
  wait(5)
  open("Stage")
  wait(2)
  expectEqual(positionOf(ui, "Slot/Puppet/Arm"), {0, 9, 0})
  ui:PlayEffect("Other", LOOP)
  ui:SetEffectAnim("Other", LOOP, "raise")
  expectLog("Animator is not found, id = 2")
end)

test("a window plays its bound effects while it is open", function()
  local ui = open("Shrine")
  ui:PlayEffect("Slot", LOOP)
  ui:StopAllEffects(false)
  expectEqual({ui:IsPlayingEffect("Slot", BOUND), ui:IsPlayingEffect("Slot", LOOP)}, {true, false})
  for _, stop in ipairs {ui.StopAllEffects, function() ui:SetActive(false) end} do
    stop(ui)
    expectEqual(ui:IsPlayingEffect("Slot", BOUND), false)
    ui:SetActive(true)
    wait(2)
    expectEqual(shown(ui), 1)
  end
  UIMgr.HideUI("Shrine")
  expectEqual(ui:IsPlayingEffect("Slot", BOUND), false)
  UIMgr.DestroyUI("Shrine")
end)

test("what cannot be played is reported and leaves nothing behind", function()
  local ui = stage()
  ui:PlayEffect("Nobody", LOOP)
  expectLog("Stage.Nobody play effet fail, target is null")
  ui:PlayEffect("Slot", 99)
  expectLog("Stage.Slot play effet fail, invalid effect id")
  ui:PlayEffect("Slot", BROKEN)
  expectLog("Nothing")
  ui:PlayEffect("Slot", NEVER)
  expectEqual({ui:IsPlayingEffect("Slot", BROKEN), ui:IsPlayingEffect("Slot", NEVER)}, {false, false})
  ui:PlayEffect("Slot", LOOP)
  ui:DestroyUIElement("Slot")
  wait(3)
  expectEqual({ui:IsPlayingEffect("Slot", LOOP), AnimationProbe.BundleRefs("Fx")}, {false, 0})
end)

test("failing functions are logged once, and the effect takes its course", function()
  local ui = stage()
  ui:PlayEffect("Slot", FLASH, function() error("bad start") end, function() error("bad stop") end, 0, 0)
  expectLog("bad start")
  expectEqual(shown(ui), 1)
  waitSeconds(0.5)
  expectLog("bad stop")
  expectEqual({shown(ui), AnimationProbe.IdleEffects()}, {0, 1})
end)

test("functions may stop or replay their effect and destroy their window", function()
  local ui, rounds = stage(), 0
  local function again()
    rounds = rounds + 1
    if rounds < 3 then ui:PlayEffect("Slot", FLASH, again) end
  end
  ui:PlayEffect("Slot", FLASH, function() ui:PlayEffect("Slot", FLASH) end, again, 0, 0)
  expectEqual(shown(ui), 1)
  waitSeconds(1)
  expectEqual({rounds, AnimationProbe.BundleRefs("Fx")}, {3, 1})

  local stop, stopped = spy()
  ui:PlayEffect("Slot", LOOP, function() ui:StopEffect("Slot", LOOP) end, stop, 0, 0)
  expectEqual(shown(ui), 0)
  wait(2)
  expectEqual(#stopped, 1)

  local function destroy() UIMgr.DestroyUI("Stage") end
  for _, functions in ipairs {{destroy, error}, {stop, destroy}} do
    ui = stage()
    ui:PlayEffect("Other", LOOP, error)
    ui:PlayEffect("Slot", FLASH, functions[1], functions[2], 0, 0)
    waitSeconds(0.5)
    expectEqual({WindowProbe.State("Stage"), AnimationProbe.BundleRefs("Fx")}, {"None", 0})
  end
end)
