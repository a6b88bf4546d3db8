-- Ten thousand sounds started in one frame, from a script and from one action set: each gets an instance of its own,
-- all end with their clip, and later plays take the freed instances back in the order they were made.
local SHORT, CHORUS_NOTE, COUNT = 7, 8, 10000

--- A fifth of a second of the tone.
local function shortTone()
  local whole = tone()
  local function int32(value)
    return string.char(value % 256, math.floor(value / 256) % 256, 0, 0)
  end
  local samples = whole:sub(45, 44 + 1600)
  return "RIFF" .. int32(36 + #samples) .. whole:sub(9, 40) .. int32(#samples) .. samples
end

fixture.file("bundles/Sound.bundle/short.wav", shortTone())
fixture.rows("Sound", {
  {id = SHORT, assetPath = "Sound", assetName = "short"},
  {id = CHORUS_NOTE, assetPath = "Sound", assetName = "short"},
})
local note = "<action type='ActionSound'><property name='SoundID' ctype='int' value='%d'/></action>"
local chorus = {}
for i = 1, COUNT do chorus[i] = note:format(CHORUS_NOTE) end
actionSets("<action_set name='Chorus' type='AST_ACT'>" .. table.concat(chorus) .. "</action_set>")

local function playing()
  return (WorldProbe.Sounding())
end

test("sounds started together each play, end with their clip and come back first made, first taken", function()
  local ids, seen = {}, {}
  for i = 1, COUNT do
    ids[i] = SoundMgr.PlaySound(SHORT, false)
    assert(ids[i] > 0 and not seen[ids[i]], ids[i])
    seen[ids[i]] = true
  end
  expectEqual({WorldProbe.Sounding()}, {COUNT, COUNT})
  waitSeconds(0.1)
  expectEqual(playing(), COUNT)
  waitSeconds(0.2)
  expectEqual(playing(), 0)

  local again = {}
  for i = 1, COUNT do again[i] = SoundMgr.PlaySound(SHORT, false) end
  expectEqual(again, ids)
  local stopped, taken = {}, {}
  for i = 1, COUNT, 3 do stopped[#stopped + 1] = ids[i] end
  for k = 1, #stopped do SoundMgr.StopSound(stopped[k * 7919 % #stopped + 1]) end
  for i = 1, #stopped do taken[i] = SoundMgr.PlaySound(SHORT, false) end
  expectEqual(taken, stopped)
  local extra = SoundMgr.PlaySound(SHORT, false)
  assert(not seen[extra], "a new instance when none is free")
  expectEqual({WorldProbe.Sounding()}, {COUNT + 1, COUNT + 1})
  waitSeconds(0.3)
  expectEqual(playing(), 0)
end)

test("an action set of ten thousand sounds waits for one clip and starts them all", function()
  switchScene(HALL)
  spawn {kind = HERO, id = 101}
  SceneMgr.MuitlPlayAnims(HERO, "Chorus")
  local before = select(2, WorldProbe.Sounding())
  waitUntil(function() return playing() == COUNT end)
  expectEqual(select(2, WorldProbe.Sounding()) - before, COUNT)
  waitSeconds(0.3)
  expectEqual(playing(), 0)
  local first = SoundMgr.PlaySound(CHORUS_NOTE, false)
  for _ = 2, COUNT do SoundMgr.PlaySound(CHORUS_NOTE, false) end
  expectEqual(select(2, WorldProbe.Sounding()) - before, COUNT)
  expectEqual(playing(), COUNT)
  assert(first > 0)
end)
