include("world")

-- The world has models by two of these names.
local RED, GREEN, BLUE = {255, 0, 0}, {0, 255, 0}, {0, 0, 255}

local function sparks(name, x, y, fields, emitter)
  emitter.rate, emitter.burst, emitter.loop, emitter.startColor, emitter.endColor = 0, 1, false, "#ff0000", "#ff0000"
  emitter.sizeRange, emitter.speedRange = {80, 80}, emitter.speedRange or {0, 0}
  emitter.lifetimeRange = {2, 2}
  return box(name, x, y) {component "ParticleEmitter"(emitter), "ParticleRenderer", component "UIParticles"(fields)}
end

window "Fx" {
  node "Back" {rect = FILL, paint "#0000ff"},
  box("Clip", 0, 400, 40, 200) {"ClipRect", sparks("Clipped", 0, 0, {}, {})},
  sparks("Covered", 0, 200, {}, {}), box("Cover", 40, 200, 80, 120) {paint "#00ff00"},
  sparks("Streak", 0, 0, {renderMode = "StreachedBillboard"}, {shape = "Box", speedRange = {1, 1}}),
  sparks("Timeless", 0, -300, {ignoreTimescale = true}, {}),
}
window "Under" {
  box "Raised" {paint "#ff0000", "UIAutoSorting"}, box("Wall", 0, 0, 300, 300) {paint "#00ff00"},
  box "Agent" {component "UIPreviewAgent" {heroId = 101, layerName = "Normal", addOrder = 3}},
}
window "Over" {box "Wall" {paint "#0000ff"}}

test("particles are clipped, covered and stretched as graphics, and end with their lives", function()
  local ui = fresh("Fx")
  Scenario.Screenshot("particles")
  expectEqual({pixelOf(ui, "Clip", 0, 30), pixelOf(ui, "Clip", 30, 0)}, {RED, BLUE})
  expectEqual({pixelOf(ui, "Covered", -20, 0), pixelOf(ui, "Covered", 20, 0)}, {RED, GREEN})
  expectEqual({pixelOf(ui, "Streak", 0, 70), pixelOf(ui, "Streak", 70, 0)}, {RED, BLUE})
  ControlProbe.SetTimeScale(0)
  wait(60)
  expectEqual({pixelOf(ui, "Streak"), pixelOf(ui, "Timeless")}, {RED, BLUE})
  ControlProbe.SetTimeScale(1)
  wait(60)
  expectEqual(pixelOf(ui, "Streak"), BLUE)
end)

test("a raised child follows its window's order", function()
  local ui, self = fresh("Under")
  ui:RegisterEvent(1, "Raised")
  expectEqual(pixelOf(ui, "Raised"), RED)
  open("Over")
  expectEqual(pixelOf(ui, "Raised"), BLUE)
  open("Under")
  expectEqual(WindowProbe.CanvasOrder(WindowProbe.Child(ui, "Raised")), ui:GetSortingOrder() + 1)
  tap(ui, "Raised")
  expectEqual({pixelOf(ui, "Raised"), self.events}, {RED, {"1 Raised"}})
end)

test("an agent sorts only its own hero, and unloads it when it is hidden", function()
  switchScene(HALL)
  local ui, other, hero = fresh("Under"), spawn {id = 102}, spawn {id = 101}
  waitUntil(function() return ControlProbe.SortingBelow(actorOf(hero)) ~= "" end)
  local sorted = "Normal " .. ui:GetSortingOrder() + 3
  ControlProbe.ShowInAgent(ui, "Agent", other)
  assert(ControlProbe.SortingBelow(actorOf(other)) ~= sorted)
  ControlProbe.ShowInAgent(ui, "Agent", hero)
  expectEqual(ControlProbe.SortingBelow(actorOf(hero)), sorted)
  UIMgr.HideUI("Under", true)
  expectEqual({ControlProbe.HasEntity(other), ControlProbe.HasEntity(hero)}, {true, false})
end)
