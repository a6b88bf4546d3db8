-- The hall: the party stands before a tower, whose toll can be collected whenever its countdown has run out.
local EventId = require "event_id"
local Player = require "player"
local ids = require "ids"
local release = require "release"

local TOLL, TOLL_SECONDS = 50, 30

local Hall = {id = 2}
local window, knight, billboard, music
local tollDue = 0

local function place(kind, row, x, z, yaw)
  local loader = SceneMgr.GetLoadEntity()
  loader:SetBaseAttrs(kind, row, 1, ids.Camp.Heroes)
  loader:SetPosAndRotation(x, 0, z, 0, yaw, 0)
  if kind == ids.Kind.Hero and row == ids.Unit.Knight then loader:SetAppearanceId(Player.weapon.appearance) end
  return loader:Load()
end

local function secondsNow()
  return tonumber(TimeMgr.clientStartup) / 1000
end

local function showCountdown()
  local left = math.max(0, math.ceil(tollDue - secondsNow()))
  BillboardMgr.SetElementActive(billboard, "Sign/Time", left > 0)
  BillboardMgr.SetElementActive(billboard, "Sign/Due", left == 0)
  if left == 0 then return end
  BillboardMgr.BeginAutoCoundown(billboard, "Sign/Time", TimeMgr.serverSecond + left, "{0} s")
  window:After(left, showCountdown)
end

local function collectToll(tower)
  if secondsNow() < tollDue then return end
  tollDue = secondsNow() + TOLL_SECONDS
  showCountdown()
  RewardFlyMgr.BeginFlyFromEntity(ids.UIFx.Coin, tower, 0, 3, window.ui, "Purse/Coin", 0.6, 5, function()
    SoundMgr.PlaySound(ids.Sound.Coin)
    Player.AddGold(TOLL)
    LuaLog.Info("Collected the toll")
  end)
end

EventMgr.Register(EventId.BillboardAdded, function(_, _, _, id) billboard = id end)

EventMgr.Register(EventId.PlayerChanged, function()
  if knight then SceneMgr.SwitchEntityAppearance(knight, Player.weapon.appearance) end
end)

function Hall.Enter()
  -- Only an orthographic camera takes clicks on the world, and it comes with a slider that the hall does not want.
  SceneMgr.StopCamSlider()
  window = UI.OpenUI("Hall")
  knight = place(ids.Kind.Hero, ids.Unit.Knight, 0, -2.4, 180)
  place(ids.Kind.Hero, ids.Unit.Ranger, -1.8, -1.4, 160)
  place(ids.Kind.Hero, ids.Unit.Mage, 1.8, -1.4, 200)

  local tower = place(ids.Kind.Building, 1, 0, 3, 180)
  SceneMgr.AddEntityBoxCollider(tower, 0, 2.5, 0, 3, 5, 3)
  SceneMgr.RegisterClick(ids.Kind.Building, collectToll)
  if tollDue == 0 then tollDue = secondsNow() + TOLL_SECONDS end
  showCountdown()
  if release.music then music = SoundMgr.PlaySound(release.music) end
end

function Hall.Leave()
  knight = nil
  window:Close()
  SceneMgr.UnRegisterClick(ids.Kind.Building)
  if music then SoundMgr.StopSound(music) end
end

return Hall
