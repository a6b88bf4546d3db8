-- The end of a fight. Its reward flies into the battle window's purse, a coin at a time.
local Player = require "player"
local ids = require "ids"
local travel = require "travel"

local COINS = 10

local Result = UI.Class()

function Result:OnOpen(survivors, battle)
  local stars = math.min(survivors, 3)
  local goldPerCoin = 1 + 10 * stars
  LuaLog.Info(stars > 0 and "The fight is won" or "The fight is lost")
  self.ui:Text_SetTextId("Panel/Title", stars > 0 and "victory" or "defeat")
  self.ui:Text_SetText("Panel/Reward/Amount", "+" .. COINS * goldPerCoin)
  for star = 1, 3 do self.ui:Image_SetGray("Panel/Stars/Star" .. star, star > stars) end
  if stars > 0 then
    SoundMgr.PlaySound(ids.Sound.Victory)
    self:After(0.3, function() self.ui:PlayEffect("Panel/Stars", ids.UIFx.Sparkle) end)
  end

  local function onLanded()
    SoundMgr.PlaySound(ids.Sound.Coin)
    Player.AddGold(goldPerCoin)
  end
  local function onAllLanded()
    LuaLog.Info("The reward is in the purse")
    battle:After(0.5, function() travel("hall") end)
  end
  self:OnClick("Panel/Collect", function()
    self.ui:Button_SetInteractbale("Panel/Collect", false)
    RewardFlyMgr.BeginFlyFromUI(ids.UIFx.Coin, self.ui, "Panel/Reward/Coin", battle.ui, "Purse/Coin", 0.7, COINS,
                                onAllLanded, onLanded)
    self:Close()
  end)
end

return Result
