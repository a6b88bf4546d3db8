-- Goods on pages, which turn by a swipe or by the arrows.
local Player = require "player"
local ids = require "ids"
local items = require "items"

local Shop = UI.Class()

local function offer(item)
  if item.price > Player.gold then return UI.OpenUI("Dialog", {title = item.id, message = "too_poor"}) end
  UI.OpenUI("Dialog", {title = item.id, message = "buy_question", value = item.price, onOk = function()
    SoundMgr.PlaySound(ids.Sound.Coin)
    Player.Buy(item)
  end})
end

function Shop:OnCreate()
  self:OnClick("Panel/Close", self.Close)
  -- The argument says which way the content moves.
  self:OnClick("Panel/Previous", function() self.ui:UIPView_Move2NextPage("Panel/Pages", true) end)
  self:OnClick("Panel/Next", function() self.ui:UIPView_Move2NextPage("Panel/Pages", false) end)
  self.ui:UIPageView_SetUpdateRectHandler("Panel/Pages", function(_, page, pageCount)
    self.ui:Text_SetText("Panel/Page", ("%d / %d"):format(page, pageCount))
  end)
end

function Shop:OnOpen()
  self.ui:UIPageView_Update("Panel/Pages", #items, 1, "ShopItem", self.FillItem)
end

function Shop:FillItem(child, index)
  local item = items[index + 1]
  self.ui:Image_SetImage(child .. "/Icon", item.id)
  self.ui:Text_SetTextId(child .. "/Name", item.id)
  self.ui:Text_SetText(child .. "/Tag/Price", tostring(item.price))
  self:OnClick(child, function() offer(item) end)
end

return Shop
