-- The hero 102 swings at whoever is within 3, and the hero 103 fires slow shots. The monsters only stand there.
local function actionSet(name, action, properties)
  local xml = ("<action_set name='%s' type='AST_ACT'><action type='%s' stop_when_cancel='true'>"):format(name, action)
  for key, value in pairs(properties) do
    xml = xml .. ("<property name='%s' ctype='int' value='%d'/>"):format(key, value)
  end
  return xml .. "</action></action_set>"
end

fixture.rows("BattleGlobalConfig", {{id = "ActionSetFiles", strArrData = "Battle/sets"}})
fixture.file("data/Battle/sets.xml", table.concat {
  "<skill_action>",
  actionSet("Swing", "ActionAttack", {rangeID = 2, times = 1}),
  actionSet("Shoot", "ActionShoot", {ammo_group = 1}),
  actionSet("Cheer", "ActionAttack", {rangeID = 2}),
  actionSet("Die", "ActionAttack", {rangeID = 2}),
  "</skill_action>",
})
fixture.rows("Range", {{id = 2, rangeSize1 = 3}})
fixture.rows("Damage", {{id = 1, dmgType = 1, percentVal = 1.5, fixVal = 10, hitBack = "0.5,0.1"}})
fixture.rows("Ammo", {{id = 1, effectId = SPARK, moveType = 1, range = 100, speed = 0.1, dmgID = 1}})
fixture.rows("AmmoGroup", {{id = 1, ammoIds = "1,1,1", delayedTime = "0,100,2000"}})
fixture.rows("Skill", {
  {id = 1, cdTime = 1000, actionSet = "Swing", attackRangeID = 2, dmgID = "1"},
  {id = 2, cdTime = 1000, actionSet = "Shoot", attackRangeID = 2},
})
fixture.rows("Hero", {{id = 103, name = "block", baseModleID = BLUE, hPCoefficient = 1, actionID = 1}})
fixture.rows("HeroLevel", {
  {levelId = 10201, size = "0.5,1", viewRangeID = 1, attackId = 1, atkSpeed = 1},
  {levelId = 10301, size = "0.5,1", viewRangeID = 1, attackId = 2, atkSpeed = 1},
})

test("an attack of 7 kills 50 hit points in three hits, and the last pushes nothing", function()
  switchScene(HALL)
  local deaths = record(5212)
  local monster = spawn {x = 1, hp = 50}
  SceneMgr.ActiveEntityAI(spawn {kind = HERO, id = 102, hp = 70})
  waitSeconds(1.8)
  expectEqual(deaths, {})
  expectNear(actorOf(monster).position.x, 2, 1e-4)
  waitSeconds(1.2)
  expectEqual(deaths, {{monster, MONSTER, 101, 1}})
  expectNear(actorOf(monster).position.x, 2, 1e-4)
end)

test("a script may cast on the attacker when it hears of a death", function()
  local deaths = record(5212)
  EventMgr.Register(5212, function() SceneMgr.MuitlPlayAnims(HERO, "Cheer") end)
  local first, second = spawn {x = 1, hp = 1}, spawn {x = -1, hp = 1}
  waitUntil(function() return #deaths > 0 end)
  expectEqual(deaths, {{first, MONSTER, 101, 1}, {second, MONSTER, 101, 1}})
end)

test("a scene switch takes the shots out of the air", function()
  local function shots() return SceneObject.Find("Fx").transform.childCount end
  switchScene(FIELD)
  spawn {x = 2.5}
  SceneMgr.ActiveEntityAI(spawn {kind = HERO, id = 103})
  waitUntil(function() return shots() == 2 end)
  switchScene(HALL)
  waitSeconds(3)
  expectEqual(shots(), 0)
end)
