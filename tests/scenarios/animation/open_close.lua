local OPENED, CLOSED = 5101, 5064

loopingSounds(4)
animatedWindow "Dialog" {
  row = {openAni = "open", closeAni = "close", openAudio = 2, closeAudio = 3},
  animations = {
    open = {step("Move", "Panel", "{0,-400,0}", "{0,0,0}")},
    close = {step("Move", "Panel", "{0,0,0}", "{0,400,0}")},
  },
  box("Panel", 0, 0, 400, 100) {component "Image" {color = "#FF0000"}},
}
animatedWindow "Brief" {
  row = {openAni = "unknown", closeAni = "close", destroyType = 2},
  animations = {close = {step("Scale", "", "", "{0,0,1}", {isRoot = true})}},
}
window "Plain" {row = {openAni = "open"}}
animatedWindow "Keys" {
  fx = {soundTyps = {
    {soundType = "SoundOnClick", uiSounds = {{target = "Usual", soundId = 1}}},
    {soundType = "SoundOnClick", uiSounds = {{target = "Quiet", soundId = 1}, {target = "Own", soundId = 4}}},
  }},
  box("Quiet", 0, 200) {"Image", "UIButton"},
  box("Own", 0, 0) {"Image", "UIButton"},
  box("Usual", 0, -200) {"Image", "UIButton"},
}

local opened, closed

test("an open animation is first drawn in its start state, and raises its event once", function()
  opened, closed = record(OPENED), record(CLOSED)
  local ui = open("Dialog")
  expectEqual(WindowProbe.State("Dialog"), "Showing")
  wait()
  expectEqual(Scenario.Pixel(375, 667 - 400), {255, 0, 0})
  UIMgr.ShowUI("Dialog", false, -1, -1)
  waitSeconds(0.2)
  expectNear(positionOf(ui, "Panel"), {0, -200, 0})
  expectEqual(Scenario.Pixel(375, 667 - 200), {255, 0, 0})
  expectEqual(opened, {})
  waitSeconds(1)
  expectEqual(positionOf(ui, "Panel"), {0, 0, 0})
  expectEqual({WindowProbe.State("Dialog"), take(opened)}, {"Show", {{"Dialog"}}})
  expectSound(2)
end)

test("a window stays active during its close animation", function()
  local ui = UI.windows.Dialog.ui
  UIMgr.HideUI("Dialog")
  waitSeconds(0.2)
  expectEqual({WindowProbe.State("Dialog"), ui:IsActive(), closed}, {"Hiding", true, {}})
  UIMgr.HideUI("Dialog")
  waitSeconds(0.3)
  expectEqual({WindowProbe.State("Dialog"), ui:IsActive(), take(closed)}, {"Hide", false, {{"Dialog"}}})
  expectSound(3)
end)

test("silent calls skip the animations, but a show that cuts a close is never silent", function()
  UIMgr.ShowUI("Dialog", true, -1, -1)
  expectEqual(WindowProbe.State("Dialog"), "Show")
  UIMgr.HideUI("Dialog")
  waitSeconds(0.2)
  UIMgr.ShowUI("Dialog", true, -1, -1)
  expectEqual(WindowProbe.State("Dialog"), "Showing")
  waitSeconds(1)
  UIMgr.HideUI("Dialog", true)
  expectEqual({WindowProbe.State("Dialog"), #take(opened), closed}, {"Hide", 2, {}})
end)

test("hiding or destroying a window cuts its open animation, also before that has begun", function()
  for _, frames in ipairs {0, 3} do
    open("Dialog")
    if frames > 0 then wait(frames) end
    UIMgr.HideUI("Dialog")
    waitSeconds(1)
    expectEqual({WindowProbe.State("Dialog"), #take(closed)}, {"Hide", 1})
    open("Dialog")
    if frames > 0 then wait(frames) end
    UIMgr.DestroyUI("Dialog")
    waitSeconds(1)
  end
  expectEqual({opened, closed, AnimationProbe.BundleRefs("UI/UIFx/Test")}, {{}, {}, 0})
end)

test("a window opens though the target of its animation is destroyed", function()
  local ui = open("Dialog")
  wait(2)
  ui:DestroyUIElement("Panel")
  wait(3)
  expectEqual(WindowProbe.State("Dialog"), "Show")
  UIMgr.DestroyUI("Dialog")
end)

test("a window without the animation opens at once, and one that ends with its close still reports", function()
  open("Plain")
  expectLog("UI:Plain effect data is null, play anim:open fail")
  open("Brief")
  expectEqual({WindowProbe.State("Plain"), WindowProbe.State("Brief")}, {"Show", "Show"})
  UIMgr.HideUI("Brief")
  waitSeconds(0.5)
  expectEqual({WindowProbe.State("Brief"), take(closed)}, {"None", {{"Brief"}}})
end)

test("a child's click has its own sound, none, or the usual one", function()
  local ui = open("Keys")
  for _, name in ipairs {"Quiet", "Own", "Usual"} do ui:RegisterEvent(1, name) end
  local function clicks(name)
    tap(ui, name)
    for _ = 1, 10 do
      if AnimationProbe.IsSounding(1) then return true end
      wait()
    end
    return false
  end
  expectEqual({clicks("Quiet"), clicks("Own"), clicks("Usual")}, {false, false, true})
  expectSound(4)
end)

test("a window that its order hook hides as it opens stays hidden", function()
  UIMgr.CreateUI("Dialog", "Shy")
  local ui = UI.windows.Shy.ui
  ui.onOrderUpdated = function() UIMgr.HideUI("Shy", true) end
  UIMgr.ShowUI("Shy", false, -1, -1)
  expectEqual({WindowProbe.State("Shy"), ui:IsActive()}, {"Hide", false})
end)
