Client = {BeginInitGame = function() end}
Scenario.Play()
