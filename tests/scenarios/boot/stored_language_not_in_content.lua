-- A choice that another build stored, which this content has no mapping for, gives way to the default language.
fixture.file("data/Setting/Lang/cfg.txt", [[
[Default]
Languages = Chinese
[Chinese]
suffix = _cn
[English]
suffix = _en
]])

test("a stored language without a mapping", function()
  SaveHelper.Set(MultiLangMgr.LANG_FIELD, 3)
end)

for _ = 1, 2 do
  restart {logs = {"The stored language Arabic is not in the content; Chinese is used"}}
  test("the default language serves", function()
    expectEqual(tostring(MultiLangMgr.GetCurLangType()), "Arabic")
    expectEqual({MultiLangMgr.GetCurrentLang(), MultiLangMgr.GetCurrentLangSuffix()}, {LangType.Chinese, "_cn"})
  end)
end
