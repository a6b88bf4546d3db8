animatedWindow "Stage" {
  animations = {
    first = {step("Move", "A", "{0,0,0}", "{120,0,0}")},
    second = {step("Move", "B", "{0,0,0}", "{120,0,0}")},
  },
  box("A") {}, box("B") {},
}

-- Both animations end in one pass. Gives how often the second one's callback has run by then.
local function race(ui, onFirst)
  local finish, finished = spy()
  ui:PlayAni("first", onFirst)
  ui:PlayAni("second", finish)
  waitUntil(function() return positionOf(ui, "A")[1] > 100 end)
  wait(3)
  return #finished
end

test("an animation that is playing keeps its place and its callback, and a hidden window plays none", function()
  local ui, self = fresh("Stage")
  local finish, finished = spy()
  ui:PlayAni("first", finish)
  wait(6)
  ui:PlayAni("first", error)
  wait(7)
  expectEqual({#finished, finished[1][1] == self}, {1, true})
  UIMgr.HideUI("Stage")
  ui:PlayAni("first")
  expectEqual(ui:IsAniPlaying("first"), false)
end)

test("two windows of one template play apart", function()
  local one, other = fresh("Stage"), open("Stage", "Twin")
  one:PlayAni("first")
  other:PlayAni("first")
  one:StopAllAnis()
  expectEqual({one:IsAniPlaying("first"), other:IsAniPlaying("first")}, {false, true})
end)

test("a callback may replay its own animation", function()
  local ui, rounds = fresh("Stage"), 0
  local function again()
    rounds = rounds + 1
    if rounds < 3 then ui:PlayAni("first", again) end
  end
  ui:PlayAni("first", again)
  waitSeconds(2)
  expectEqual(rounds, 3)
end)

test("a callback may stop, restart or destroy another animation that ends in the same pass", function()
  local ui = fresh("Stage")
  expectEqual(race(ui, function() ui:StopAni("second") end), 0)

  local finish, finished = spy()
  expectEqual(race(ui, function() ui:PlayAni("second", finish) end), 0)
  expectEqual({ui:IsAniPlaying("second"), #finished}, {true, 0})
  waitSeconds(0.5)
  expectEqual(#finished, 1)

  expectEqual(race(ui, function() UIMgr.DestroyUI("Stage") end), 0)
  expectEqual(race(fresh("Stage"), nil), 1)
end)

test("a failing callback is logged and the next one runs", function()
  expectEqual(race(fresh("Stage"), function() error("no luck") end), 1)
  assert(expectLog("Failed to call UIAniGroup.finishHandler, ui:Stage, ani:first, e:"):find("no luck"))
end)

test("a script names the targets, and may fail, play the animation itself or destroy the window", function()
  local ui = fresh("Stage")
  ui:PlayAni("first", nil, function(_, index) return ({[0] = "B"})[index] end)
  waitSeconds(0.5)
  expectEqual({positionOf(ui, "A")[1], positionOf(ui, "B")[1]}, {0, 120})

  expectFailure("no luck", ui.PlayAni, ui, "first", nil, function() error("no luck") end)
  expectEqual(ui:IsAniPlaying("first"), false)

  local finish, finished = spy()
  ui:PlayAni("first", error, function()
    ui:PlayAni("first", finish)
    return "B"
  end)
  waitSeconds(0.5)
  expectEqual(#finished, 1)

  ui:PlayAni("first", error, function()
    UIMgr.DestroyUI("Stage")
    return "B"
  end)
  expectEqual(fresh("Stage"):IsAniPlaying("first"), false)
  waitSeconds(0.5)
end)
