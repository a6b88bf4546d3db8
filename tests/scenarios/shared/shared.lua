-- With the files beside it, the least that the client needs to start. Every scenario is laid over it.
fixture.json("builtin/VersionTag.txt", {version = 1203, resVersion = 7})
-- There is no resource server.
options {allow = {"GetResList Error"}}
fixture.rows("OtherAssets", {{id = 1, assetPath = "Font", assetName = "TextSettings"}})
fixture.rows("GameSet", {{id = 1, field = "soundVolume", defVal = 1}, {id = 2, field = "musicVolume", defVal = 1}})
fixture.rows("BattleGlobalConfig", {})
