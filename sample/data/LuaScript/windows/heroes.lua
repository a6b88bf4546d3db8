-- A carousel of the heroes. The one in its centre is shown as a model, which a drag turns.
local Player = require "player"
local Unit = require("ids").Unit

local MODEL = "Panel/Stage/Model"
local PREVIEW_ROW = 1
local HEROES = {
  {id = "knight", unit = Unit.Knight}, {id = "ranger", unit = Unit.Ranger}, {id = "mage", unit = Unit.Mage},
}

local Heroes = UI.Class()

function Heroes:OnCreate()
  self.chosen = 0
  self:OnClick("Panel/Close", self.Close)
  self.ui:SpinModelWithDrag(MODEL)
  self.ui:EnView_SetRectHandler("Panel/Cards", function(_, _, index)
    self.chosen = index
    self:OnOpen()
  end)
  self.ui:EnView_Update("Panel/Cards", #HEROES, self.chosen, "HeroCard", function(_, child, index)
    self.ui:Image_SetImage(child .. "/Face", HEROES[index + 1].id)
  end)
end

function Heroes:OnOpen()
  local hero = HEROES[self.chosen + 1]
  self.ui:Text_SetTextId("Panel/Name", hero.id)
  self.ui:Text_SetTextId("Panel/Story", hero.id .. "_story")
  self.ui:ShowHero(MODEL, PREVIEW_ROW, hero.unit)
  if hero.unit == Unit.Knight then self.ui:SwitchAppearance(MODEL, Player.weapon.appearance) end
end

function Heroes:OnClose()
  self.ui:HideHero(MODEL)
end

return Heroes
