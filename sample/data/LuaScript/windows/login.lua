local Player = require "player"
local Server = require "net.server"
local address = require "net.address"
local release = require "release"
local travel = require "travel"

local Login = UI.Class()

function Login:OnCreate()
  self.ui:Input_SetText("Account", SaveHelper.GetString("account", ""))
  self.ui:Text_SetTextId("News", release.news)
  self.ui:Text_SetTextId("Version", "version", LuaHelper.GetResCodeDesc())
  self:OnClick("Enter", self.LogIn)
end

function Login:LogIn()
  local account = self.ui:Input_GetText("Account")
  if account == "" then return UI.OpenUI("Dialog", {title = "login_failed", message = "login_no_name"}) end
  SaveHelper.Set("account", account)

  self.ui:Button_SetInteractbale("Enter", false)
  Server.Connect(address.host, address.port, function()
    Server.Request("login", {account = account}, function(profile) self:Enter(profile) end)
  end, function()
    if self.hasEntered then return end
    self.ui:Button_SetInteractbale("Enter", true)
    UI.OpenUI("Dialog", {title = "login_failed", message = "login_offline", onOk = function()
      self:Enter({name = account, level = 1, gold = 500})
    end})
  end)
end

function Login:Enter(profile)
  LuaLog.Info("Logged in at level " .. profile.level)
  self.hasEntered = true
  Player.name, Player.level, Player.gold = profile.name, profile.level, profile.gold
  travel("hall")
  self:Close()
end

return Login
