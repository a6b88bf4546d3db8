fixture.file("data/Setting/Lang/cfg.txt", [[
[Default]
Languages = Chinese
[Chinese]
suffix = cn_
[English]
suffix = _en
[Arabic]
suffix = _cn_
]])

-- Each run checks the choice that the one before it stored.
local cases = {
  {stored = 0, choice = "English", current = "English", suffix = "_en"},
  {stored = 1, choice = "Chinese", current = "Chinese", suffix = "cn_"},
  {stored = 3, choice = "Arabic", current = "Arabic", suffix = "_cn_"},
  {stored = 9, choice = "9", current = "English", suffix = "_en"},
}
for i, case in ipairs(cases) do
  if i > 1 then restart() end
  test("stored language " .. case.stored, function()
    expectEqual(tostring(MultiLangMgr.GetCurLangType()), case.choice)
    SaveHelper.Set(MultiLangMgr.LANG_FIELD, cases[i % #cases + 1].stored)
    expectEqual({MultiLangMgr.GetCurrentLang(), MultiLangMgr.GetCurrentLangSuffix()},
                {LangType[case.current], case.suffix})
  end)
end
