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

-- Each: a number as a script has it, and what GetInt gives for it.
local stamp = os.time({year = 2040, month = 6, day = 1, hour = 12})
local numbers = {
  {stamp, 2147483647},
  {-stamp, -2147483648},
  {2 ^ 31, 2147483647},
  {-2 ^ 31 - 1, -2147483648},
  {2 ^ 53, 2147483647},
  {0.1, 0},
  {-2.5, -2},
  {1e300, 2147483647},
}

test("a time of 2040 and other numbers past an int or a float are set as they are", function()
  expectEqual(stamp > 2 ^ 31, true)
  for index, case in ipairs(numbers) do
    SaveHelper.Set("n" .. index, case[1])
    SaveHelper.Set("numbers", "n" .. index, case[1])
  end
  for _, bad in ipairs({0 / 0, 1 / 0, -1 / 0}) do
    expectEqual(pcall(SaveHelper.Set, "bad", bad), false)
    expectEqual(pcall(SaveHelper.Set, "numbers", "bad", bad), false)
  end
  SaveHelper.SaveAll()
end)

restart()

test("and read back whole after a restart", function()
  for index, case in ipairs(numbers) do
    local key = "n" .. index
    expectEqual({SaveHelper.GetFloat(key, 0), SaveHelper.GetInt(key, 0)}, case)
    expectEqual({SaveHelper.GetFloat("numbers", key, 0), SaveHelper.GetInt("numbers", key, 0)}, case)
  end
  expectEqual(SaveHelper.GetString("numbers", "n1", ""), tostring(stamp))
  expectEqual(SaveHelper.GetFloat("bad", 7), 7)
end)

restart()

test("and is there at the next start", function()
  expectEqual({SaveHelper.GetFloat("group", "volume", 0), SaveHelper.GetString("group", "name", "")}, {0.5, "Ada"})
end)
