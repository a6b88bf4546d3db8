-- What the player owns. It lasts until the game ends; changes are announced as EventId.PlayerChanged.
local EventId = require "event_id"
local items = require "items"

local Player = {name = "", level = 1, gold = 0, weapon = items[1], bag = {}}

for i = 1, 500 do
  Player.bag[i] = {item = items[(i - 1) % #items + 1], count = i * 7 % 9 + 1}
end

function Player.AddGold(amount)
  Player.gold = Player.gold + amount
  EventMgr.Notify(EventId.PlayerChanged)
end

function Player.Buy(item)
  table.insert(Player.bag, 1, {item = item, count = 1})
  Player.AddGold(-item.price)
  LuaLog.Info("Bought " .. item.id)
end

function Player.Equip(item)
  Player.weapon = item
  EventMgr.Notify(EventId.PlayerChanged)
  LuaLog.Info("Equipped " .. item.id)
end

return Player
