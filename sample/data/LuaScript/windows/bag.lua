-- A long recycling grid. A weapon dragged from it onto the slot arms the knight.
local EventId = require "event_id"
local Player = require "player"

local Bag = UI.Class()

function Bag:OnCreate()
  self:OnClick("Panel/Close", self.Close)
  self:OnEvent(EventId.PlayerChanged, self.ShowWeapon)
end

function Bag:OnOpen()
  self:ShowWeapon()
  self.ui:UIScrollView_Update("Panel/Grid", #Player.bag, "BagItem", 0, self.FillItem)
end

function Bag:ShowWeapon()
  self.ui:Image_SetImage("Panel/Slot/Icon", Player.weapon.id)
  self.ui:Text_SetTextId("Panel/Weapon", Player.weapon.id)
end

function Bag:FillItem(child, index)
  local entry = Player.bag[index + 1]
  self.ui:Image_SetImage(child .. "/Icon", entry.item.id)
  self.ui:Text_SetText(child .. "/Count", entry.count > 1 and tostring(entry.count) or "")
  self:OnDrop(child .. "/Icon", function(target)
    if target == "Panel/Slot" and entry.item.appearance then Player.Equip(entry.item) end
  end)
end

return Bag
