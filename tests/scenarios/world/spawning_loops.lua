-- Two loops that the packing tool refuses, packed here without its checks: a trap whose skill lays that trap again,
-- and a projectile that leaves a trap whose skill shoots it. Each would double its traps every tenth of a second; the
-- client holds them at a thousand, says so once, and the fight goes on.
local LAYER, SHOOTER = 104, 105

actionSets([[
  <action_set name="Lay" type="AST_ACT"><action type="ActionTrap">
    <property name="trap_id" ctype="int" value="1"/>
  </action></action_set>
  <action_set name="Shoot" type="AST_ACT"><action type="ActionShoot">
    <property name="ammo_group" ctype="int" value="2"/>
  </action></action_set>
]])
fixture.rows("Skill", {
  {id = 5, cdTime = 100, actionSet = "Lay", target = 2},
  {id = 6, cdTime = 100, actionSet = "Shoot", target = 2},
})
fixture.rows("Trap", {
  {id = 1, heroId = LAYER, liveTime = 60000, liveNum = 1000},
  {id = 2, heroId = SHOOTER, liveTime = 60000, liveNum = 1000},
})
fixture.rows("Damage", {{id = 1, dmgType = 1}})
fixture.rows("Ammo", {{id = 2, effectId = SPARK, moveType = 1, range = 1, speed = 10, dmgID = 1, trapID = "2"}})
fixture.rows("AmmoGroup", {{id = 2, ammoIds = "2", delayedTime = "0"}})
for id, skill in pairs {[LAYER] = 5, [SHOOTER] = 6} do
  fixture.rows("Hero", {{id = id, name = "block", baseModleID = BLUE, hPCoefficient = 1, actionID = 1}})
  fixture.rows("HeroLevel", {
    {levelId = id * 100 + 1, size = "0.5,1", viewRangeID = 1, skillID = tostring(skill), atkSpeed = 1},
  })
end

--- The entities after each of `seconds`, from a hero `id` that starts the loop.
local function grow(id, seconds)
  switchScene(FIELD)
  SceneMgr.ActiveEntityAI(spawn {kind = HERO, id = id})
  local counts = {}
  for i, second in ipairs(seconds) do
    waitSeconds(second - (seconds[i - 1] or 0))
    counts[i] = WorldProbe.Entities()
    print(("%d s: %d entities"):format(second, counts[i]))
  end
  return counts
end

for _, loop in ipairs {
  {title = "a trap that lays itself again", id = LAYER, trap = 1, seconds = {2, 4, 6}},
  {title = "a projectile that leaves a trap that shoots it again", id = SHOOTER, trap = 2, seconds = {3, 6, 9}},
} do
  test(loop.title .. " stops at a thousand traps with one line", function()
    local counts = grow(loop.id, loop.seconds)
    expectLog(("Trap %d is not laid, nor any other while 1000 are alive"):format(loop.trap))
    -- A thousand traps and the hero, from the first count to the last.
    expectEqual(counts, {1001, 1001, 1001})
    expectNoLog("is not laid")
    -- The client still answers, and a new scene starts without traps.
    switchScene(HALL)
    expectEqual(WorldProbe.Entities(), 0)
  end)
end
