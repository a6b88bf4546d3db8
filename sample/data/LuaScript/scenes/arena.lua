-- Five against five. The script only lines the sides up and counts the deaths: the fight itself runs from the tables,
-- Battle/action_sets.xml and Battle/ai.xml.
local EventId = require "event_id"
local Player = require "player"
local ids = require "ids"

local Kind, Unit = ids.Kind, ids.Unit
local FIGHTING_VALUE = 100

-- Each side's ranks, from the front.
local SIDES = {
  {kind = Kind.Hero, camp = ids.Camp.Heroes, z = -4, yaw = 0,
   ranks = {{Unit.Knight, Unit.Knight}, {Unit.Ranger, Unit.Mage, Unit.Ranger}}},
  {kind = Kind.Monster, camp = ids.Camp.Monsters, z = 4.5, yaw = 180,
   ranks = {{Unit.Imp, Unit.Ogre, Unit.Imp}, {Unit.Slime, Unit.Slime}}},
}

local Arena = {id = 3}
local window
local standing = {}

local function lineUp(side)
  standing[side.kind] = 0
  for depth, rank in ipairs(side.ranks) do
    for place, unit in ipairs(rank) do
      local loader = SceneMgr.GetLoadEntity()
      loader:SetBaseAttrs(side.kind, unit, 1, side.camp)
      loader:SetFightingVal(FIGHTING_VALUE)
      local x, z = (place - (#rank + 1) / 2) * 2.4, side.z * (1 + (depth - 1) / 2)
      loader:SetPosAndRotation(x, 0, z, 0, side.yaw, 0)
      if unit == Unit.Knight then loader:SetAppearanceId(Player.weapon.appearance) end
      if unit == Unit.Slime then
        loader:SetAsSpriteAsset()
        loader:SetUnallowedRotate()
      end
      loader:Load()
      standing[side.kind] = standing[side.kind] + 1
    end
  end
end

local function onDeath(_, _, kind, unit)
  if not standing[kind] then return end
  LuaLog.Info(("Unit %d fell at %d ms"):format(unit, tonumber(TimeMgr.clientStartup - Arena.began)))
  standing[kind] = standing[kind] - 1
  window:ShowScore(standing[Kind.Hero], standing[Kind.Monster])
  if standing[kind] > 0 then return end

  EventMgr.UnRegister(EventId.EntityDied, onDeath)
  SceneMgr.StopAllEntitiesAI()
  SceneMgr.MuitlPlayAnims(Kind.Hero, "Cheer")
  window:After(1.5, function() UI.OpenUI("Result", standing[Kind.Hero], window) end)
end

function Arena.Enter()
  window = UI.OpenUI("Battle")
  for _, side in ipairs(SIDES) do lineUp(side) end
  window:ShowScore(standing[Kind.Hero], standing[Kind.Monster])
  EventMgr.Register(EventId.EntityDied, onDeath)
  window:After(1, function()
    Arena.began = TimeMgr.clientStartup
    for _, side in ipairs(SIDES) do SceneMgr.ActiveAIsByEntityType(side.kind) end
  end)
end

function Arena.Leave()
  EventMgr.UnRegister(EventId.EntityDied, onDeath)
  window:Close()
end

return Arena
