-- The client's events that the sample raises or hears.
return {
  NetData = 5001,
  ShowSceneLoading = 5056,
  LoadingShown = 5057,
  SceneSwitched = 5063,
  InitComplete = 5151,
  CloseLaunchPanel = 5153,
  BillboardAdded = 5211,
  EntityDied = 5212,

  -- The sample's own.
  PlayerChanged = 9001,
}
