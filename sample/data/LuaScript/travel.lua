-- Takes the player from scene to scene, behind the loading window. A scene is a module of scenes/ with its row's `id`,
-- Enter() and Leave().
local EventId = require "event_id"

local current, loading

EventMgr.Register(EventId.ShowSceneLoading, function()
  EventMgr.Notify(EventId.LoadingShown)
end)

EventMgr.Register(EventId.SceneSwitched, function()
  current.Enter()
  -- The models take a few frames to arrive.
  loading:After(0.3, function() loading:Close() end)
end)

return function(sceneName)
  if SceneMgr.IsSwitchingScene() then return end
  loading = UI.OpenUI("Loading")
  if current then current.Leave() end
  current = require("scenes." .. sceneName)
  SceneMgr.SwitchScene(current.id)
end
