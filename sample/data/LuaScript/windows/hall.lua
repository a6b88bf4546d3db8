local EventId = require "event_id"
local Player = require "player"
local travel = require "travel"

local Hall = UI.Class()

function Hall:OnCreate()
  for _, name in ipairs {"Bag", "Shop", "Heroes", "Settings"} do
    self:OnClick(name, function() UI.OpenUI(name) end)
  end
  self:OnClick("Fight", function() travel("arena") end)
  self:OnEvent(EventId.PlayerChanged, self.OnOpen)
end

function Hall:OnOpen()
  self.ui:Text_SetText("Player/Name", Player.name)
  self.ui:Text_SetTextId("Player/Level", "level", tostring(Player.level))
  self.ui:Text_SetText("Purse/Gold", tostring(Player.gold))
end

return Hall
