-- One case of each kind of mistake that has brought the client down.
local HUGE = 2 ^ 31 - 1

local function countBelow(ui, name) return child(ui, name).childCount end

test("huge counts and sizes make a limited number of objects", function()
  local ui = fresh("Stage")
  ui:UIPageView_Update("Pages", HUGE, 1, "Card", nil)
  ui:EnView_Update("Ring", HUGE, 0, "Card", nil)
  expectLog("has 500 items")
  ui:SetHeightWithCurrentAnchors("Stage", 1e9)
  ui:UIScrollView_Update("Reel", HUGE, "Card", 0, nil)
  expectEqual({countBelow(ui, "Dots"), countBelow(ui, "Ring"), countBelow(ui, "Reel/Content")}, {500, 500, 500})
  UIMgr.DestroyUI("Stage")
  SceneMgr.CacheModelAsset(HAT, HUGE)
  wait(10)
end)

test("a service cannot be destroyed, deactivated or moved", function()
  local service = SceneObject.Find("LuaMgr")
  expectFailure("is a service", service.Destroy, service)
  expectFailure("is a service", service.SetActive, service, false)
  expectFailure("is a service", service.transform.SetParent, service.transform, SceneObject.New("Doomed").transform)
end)

test("a finalizer's error is an error line, wherever the collector runs", function()
  local function litter()
    local meta = getmetatable(newproxy(true))
    meta.__gc = function() error("the finalizer fails") end
  end
  litter()
  collectgarbage()
  expectLog("the finalizer fails")
end)

test("windows open without the UI root", function()
  local root = SceneObject.Find("UICanvas")
  open("Dialog").transform:SetParent(nil)
  UIMgr.HideUI("Dialog", true)
  root:Destroy()
  wait()
  open("Dialog"):SetMask(100, false, false)
  waitUntil(function() return WindowProbe.State("Dialog") == "Show" end)
end)
