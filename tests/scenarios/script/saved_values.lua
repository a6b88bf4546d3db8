options {killed = true}

test("numbers keep their kind, and what JSON cannot hold is refused", function()
  SaveHelper.Set("whole", 2147483647)
  SaveHelper.Set("text", "12")
  expectEqual({SaveHelper.GetInt("whole", 0), SaveHelper.GetInt("text", -1)}, {2147483647, -1})
  expectEqual(pcall(SaveHelper.Set, "group", "bad", 0 / 0), false)
end)

test("a field group is set 600 ms before a kill", function()
  SaveHelper.Set("group", "volume", 0.5)
  SaveHelper.Set("group", "name", "Ada")
  waitSeconds(0.6)
end)

restart()

test("and is there at the next start", function()
  expectEqual({SaveHelper.GetFloat("group", "volume", 0), SaveHelper.GetString("group", "name", "")}, {0.5, "Ada"})
end)
