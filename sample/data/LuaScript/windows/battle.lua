local EventId = require "event_id"
local Player = require "player"
local travel = require "travel"

local Battle = UI.Class()

function Battle:OnCreate()
  self:OnClick("Retreat", function() travel("hall") end)
  self:OnEvent(EventId.PlayerChanged, self.OnOpen)
end

function Battle:OnOpen()
  self.ui:Text_SetText("Purse/Gold", tostring(Player.gold))
end

function Battle:ShowScore(heroes, monsters)
  self.ui:Text_SetText("Score/Heroes", tostring(heroes))
  self.ui:Text_SetText("Score/Monsters", tostring(monsters))
  self.ui:SetActive("Retreat", heroes > 0 and monsters > 0)
end

return Battle
