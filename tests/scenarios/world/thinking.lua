-- Hero 102 has one attack, a swing of 50 at whoever is within 1. The monsters only stand there.
actionSets()
fixture.rows("Range", {{id = 2, rangeSize1 = 1}})
fixture.rows("Damage", {{id = 1, dmgType = 1, fixVal = 50}})
fixture.rows("Skill", {{id = 1, cdTime = 1000, actionSet = "Swing", attackRangeID = 2, dmgID = "1"}})
fixture.rows("HeroLevel", {
  {levelId = 10201, size = "0.5,1", viewRangeID = 1, attackId = 1, atkSpeed = 1, moveSpeed = 2},
})

local GREEN, YELLOW = {0, 255, 0}, {255, 255, 0}
local hero, monster

-- The colour of an entity's health bar, `x` pixels from its middle.
local function barOf(rid, x)
  local feet = actorOf(rid).position
  local head = WorldProbe.ScreenPoint(feet.x, feet.y + 1, feet.z)
  return Scenario.Pixel(head.x + x, head.y + 23)
end

local function isSame(a, b)
  return table.concat(a, ",") == table.concat(b, ",")
end

test("an entity thinks only while it is active", function()
  switchScene(HALL)
  hero, monster = spawn {kind = HERO, id = 102, x = 5.5, z = 8}, spawn {x = 9.5, z = 8}
  waitSeconds(1)
  expectEqual(actorOf(hero).position.x, 5.5)
  SceneMgr.ActiveAIsByEntityType(HERO)
  waitSeconds(0.5)
  SceneMgr.StopAllEntitiesAI()
  waitSeconds(1)
  expectNear(actorOf(hero).position.x, 6.5, 0.1)
  expectEqual({barOf(hero, 20), barOf(monster, 20)}, {GREEN, YELLOW})
end)

test("it walks up and strikes, and the victim's bar empties and goes", function()
  local deaths = record(5212)
  EventMgr.NotifyFromLua(5213, hero)
  waitSeconds(1.5)
  Scenario.Screenshot("wounded")
  assert(isSame(barOf(monster, -20), YELLOW) and not isSame(barOf(monster, 20), YELLOW))
  waitUntil(function() return #deaths == 1 end, 40)
  waitSeconds(0.5)
  expectNear(actorOf(monster).position, {x = 11.5, y = 0, z = 8}, 1e-4)
  assert(not isSame(barOf(monster, -29), YELLOW))
end)
