-- The volumes are stored under the names that the GameSet table gives, where the client finds them at its next start.
local VOLUMES = {
  {slider = "Panel/Sound", key = "soundVolume", default = 1, apply = SoundMgr.SetSoundVolume},
  {slider = "Panel/Music", key = "musicVolume", default = 0.6, apply = SoundMgr.SetMusicVolume},
}
local LANGUAGES = {Chinese = 1, English = 2}

local Settings = UI.Class()

function Settings:OnCreate()
  self:OnClick("Panel/Close", self.Close)
  self:OnClick("Panel/Quit", function()
    LuaLog.Info("Quit by the player")
    LuaHelper.QuitGame()
  end)

  for _, volume in ipairs(VOLUMES) do
    self.ui:UISlider_SetVal(volume.slider, SaveHelper.GetFloat(volume.key, volume.default))
    self.ui:UISlider_OnValChange(volume.slider, function(_, value)
      volume.apply(value)
      SaveHelper.Set(volume.key, value)
    end)
  end

  local isChinese = SaveHelper.GetInt(MultiLangMgr.LANG_FIELD, 0) == LANGUAGES.Chinese
  self.ui:UIToggle_SetOn("Panel/Languages/" .. (isChinese and "Chinese" or "English"), true, false)
  self.ui:UIToggleGroup_SetCallback("Panel/Languages", function(_, language, isOn)
    if isOn then SaveHelper.Set(MultiLangMgr.LANG_FIELD, LANGUAGES[language]) end
  end)
end

return Settings
