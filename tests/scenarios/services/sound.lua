fixture.file("bundles/Sound.bundle/tone.wav", tone())
fixture.rows("Sound", {
  {id = 1, assetPath = "Sound", assetName = "tone"},
  {id = 2, assetPath = "Sound", assetName = "tone", isLoop = true, isMusic = true},
})

atStart(function()
  assert(ServicesProbe.OpenSpeaker())
  SaveHelper.Set("musicVolume", 0.5)
end)

--- A sound that was stopped fades within the first stretch.
local function hear()
  ServicesProbe.Hear()
  return ServicesProbe.Hear()
end

test("with one argument the clip arrives later", function()
  local id = SoundMgr.PlaySound(1)
  expectEqual(hear(), 0)
  waitUntil(function() return hear() > 0 end)
  expectNear(hear(), 500, 15)
  SoundMgr.StopSound(id)
  expectEqual(hear(), 0)
end)

test("a second argument that is a number is the duration", function()
  local id = SoundMgr.PlaySound(1, 0.5)
  expectNear(hear(), 1000, 15)
  SoundMgr.StopSound(id)
  expectEqual(SoundMgr.PlaySound(1, 2, false), id)
  expectNear(hear(), 250, 15)
  SoundMgr.StopSound(id)
  expectFailure("invalid arguments to method: SoundMgr.PlaySound", SoundMgr.PlaySound, 1, {})
end)

test("music starts at the stored volume, even with sounds off", function()
  SoundMgr.SetSoundVolume(0)
  expectEqual(SoundMgr.PlaySound(1), -1)
  SoundMgr.PlaySound(2, false)
  local _, stored = hear()
  SoundMgr.SetMusicVolume(1)
  local _, full = hear()
  expectNear(stored / full, 0.5, 0.02)
end)
