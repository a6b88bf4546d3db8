-- With the files beside it, the least that the client needs to start. Every scenario is laid over it.
fixture.json("builtin/VersionTag.txt", {version = 1203, resVersion = 7})
-- There is no resource server.
options {allow = {"GetResList Error"}}
fixture.rows("OtherAssets", {{id = 1, assetPath = "Font", assetName = "TextSettings"}})
fixture.rows("GameSet", {{id = 1, field = "soundVolume", defVal = 1}, {id = 2, field = "musicVolume", defVal = 1}})
fixture.rows("UIFx", {})
fixture.rows("BattleGlobalConfig", {{id = "AIFile", data = "Battle/ai"}})
-- A hero's health bar is green and a monster's yellow. Both are 60 by 6, and their lower edge is 20 above the head.
for name, bar in pairs {
  HealthBarUI = {type = "EntityUIHealthBar", color = "#00FF00"},
  MonsterHealthBarUI = {type = "MonsterHealthBar", color = "#FFFF00"},
} do
  fixture.rows("UI", {{assetName = name, assetPath = "UI/HealthBars", layer = "Billboard"}})
  fixture.json(("bundles/UI/HealthBars.bundle/%s.json"):format(name), node(name) {
    layer = "UI", rect = {sizeDelta = {60, 6}, anchoredPosition = {0, 23}},
    component(bar.type) {HealthBar = "."},
    component "UIImage" {imageType = "Filled", fillMethod = "Horizontal", color = bar.color, raycastTarget = false},
  })
end

--- One second of a 500 Hz square wave, as a WAV file of 8,000 bytes a second.
function tone()
  local function int32(value)
    return string.char(value % 256, math.floor(value / 256), 0, 0)
  end
  local function chunk(name, body)
    return name .. int32(#body) .. body
  end
  local format = "\1\0\1\0" .. int32(8000) .. int32(8000) .. "\1\0\8\0"
  local samples = (("\160"):rep(8) .. ("\96"):rep(8)):rep(500)
  return chunk("RIFF", "WAVE" .. chunk("fmt ", format) .. chunk("data", samples))
end
