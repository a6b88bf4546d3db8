include "widgets"

local AVATAR = 1
for name, color in pairs {own = GREEN, enemy = WHITE} do
  fixture.file(("bundles/UI/UIAtlas.bundle/Map.atlas/%s.png"):format(name), png(8, 8, function() return color end))
end
element "MiniMapItem" {
  rect = {anchoredPosition = {30, 40}}, component "UIImage" {atlasName = "Map", spriteName = "own"},
}
window "Map" {box("Field", 0, 0, 300, 200) {}}

local ui, field, avatar, monster

test("one window at a time lends a container", function()
  ui, avatar, monster = open("Map"), spawn {kind = AVATAR}, spawn {x = 3, z = 4}
  MiniMapMgr.InitMimiMapUI(ui, "None")
  expectLog("[MiniMapMgr] MiniMap container is null!")
  PreviewProbe.AddToMap(avatar)
  expectLog("[MiniMapMgr] Add failed UI is not init!")
  MiniMapMgr.InitMimiMapUI(ui, "Field")
  MiniMapMgr.InitMimiMapUI(ui, "Field")
  expectLog("[MiniMapMgr] Init minimap repeat!")
  expectEqual(PreviewProbe.MapRadius(), 200)
  field = WindowProbe.Child(ui, "Field")
end)

test("icons turn at every third step of 0.06 s, and only the avatar's keeps its place", function()
  for _, rid in ipairs {avatar, monster} do
    PreviewProbe.AddToMap(rid)
    PreviewProbe.TurnEntity(rid, 90)
  end
  wait(2)
  local own, enemy = field:GetChild(0), field:GetChild(1)
  expectEqual(WidgetProbe.SpriteName(ui, "Field/" .. avatar), "own")
  expectEqual(WidgetProbe.SpriteName(ui, "Field/" .. monster), "enemy")
  for _, angle in ipairs {0, 0, 270} do
    PreviewProbe.UpdateMap(0.06)
    expectNear({own.eulerAngles.z, enemy.eulerAngles.z}, {angle, angle}, 0.01)
  end
  expectEqual({own.localPosition.x, enemy.localPosition.x}, {30, 0})
  expectNear(PreviewProbe.MapDirection(), {x = 0.6, y = 0.8}, 0.001)
end)

test("a freed icon goes to the next entity, and one that comes too late is destroyed", function()
  local icon, other = field:GetChild(1), spawn {}
  PreviewProbe.RemoveFromMap(monster)
  assert(not icon.object.activeSelf)
  PreviewProbe.AddToMap(other)
  expectEqual({icon.name, icon.object.activeSelf}, {tostring(other), true})
  PreviewProbe.AddToMap(monster)
  PreviewProbe.RemoveEntity(monster)
  wait(3)
  expectEqual(field.childCount, 2)
  PreviewProbe.AddToMap(monster)
  expectLog("[MiniMapMgr] Is dead?")
end)

test("closing the map, or destroying its window, lets another be bound", function()
  MiniMapMgr.CloseMiniMapUI()
  MiniMapMgr.InitMimiMapUI(ui, "Field")
  expectEqual(field.childCount, 2)
  UIMgr.DestroyUI("Map")
  MiniMapMgr.InitMimiMapUI(open("Map"), "Field")
end)
