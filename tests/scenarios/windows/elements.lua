local CLICK = 1

local function childWindow(name, parts)
  table.insert(parts, "Canvas")
  table.insert(parts, "UIBehaviour")
  return box(name)(parts)
end

window "Bag" {
  box("List", 0, 300) {},
  box("Other", 0, -300) {},
  box "One" {box "Two" {
    childWindow("Third", {childWindow("Nested", {box "Ok" {"Image", "UIButton"}})}),
    box "Three" {childWindow("Fourth", {})},
  }},
}
window "Tab" {box("Ok", 200, 0) {"Image"}}
window "Sheet" {}
element "Item" {box "Row" {box "Buy" {"Image", "UIButton"}}}
fixture.rows("UI", {{assetName = "Lost", assetPath = "UI/Item", layer = "Normal"}})
fixture.rows("UIMisc", {{name = "Tab", siblingIndex = 1}})

local ui, bag

test("child windows are found down to the third level, and finish loading before their parents", function()
  UI.hooks._OnUILoadEnd = function(self, isMainUI)
    expectEqual(isMainUI, self.name == "Bag")
    -- While the main window is still hidden.
    if self.name == "Nested" then
      self.ui:SetActive(false)
      self.ui:SetActive(true)
    end
  end
  ui, bag = open("Bag")
  expectEqual(take(UI.calls), {
    "_CreateLuaUI Bag", "_CreateChildLuaUI Third", "_CreateChildLuaUI Nested",
    "_OnUILoadEnd Nested", "_OnUILoadEnd Third", "_OnUILoadEnd Bag", "_UIOpenComplete Bag",
  })
  local third, nested = UI.windows.Third, UI.windows.Nested
  assert(nested.parent == third and third.parent == bag)
  expectEqual({third.ui.uiResName, third.ui:GetSortingOrder(), nested.ui:GetSortingLayer()}, {"", 10, "Normal"})

  nested.ui:RegisterEvent(CLICK, "Ok")
  tap(nested.ui, "Ok")
  expectEqual({nested.events, bag.events}, {{"1 Ok"}, {}})
  third.ui:SetActive(false)
  expectEqual({nested.ui:IsActive(), nested.ui:IsActiveSelf()}, {false, true})
end)

test("a child window is loaded from its row once, until it is destroyed", function()
  UIMgr.CreateChildUI(ui, "Tab")
  local tab = UI.windows.Tab
  expectEqual({tab.ui.uiResName, tab.ui.transform.siblingIndex, tab.ui:IsActive()}, {"Tab", 1, false})
  tab.ui:SetActive(true)
  tab.ui:RegisterEvent(CLICK, "Ok")
  tap(tab.ui, "Ok")
  expectEqual(tab.events, {"1 Ok"})

  UIMgr.CreateChildUI(ui, "Tab")
  expectLog("UI Bag: repeat create child ui Tab")
  UIMgr.CreateChildUI(nil, "Tab")
  expectLog("Failed to create child ui[Tab], parent ui is null")
  WindowProbe.DestroyChildUI(ui, "Tab")
  assert(not WindowProbe.IsBundleOpen("UI/Tab"))
  UIMgr.CreateChildUI(ui, "Tab")
  assert(UI.windows.Tab ~= tab)
end)

local function addItem()
  local item = ui:AddNewChildNow("List", "Item", "Sword")
  expectEqual({item.object.activeSelf, item.object.tag}, {false, "DynamicUI"})
  item.object:SetActive(true)
  ui:RegisterEvent(CLICK, "Sword/Row/Buy")
  return item
end

test("an element that is made again in the same frame has working buttons", function()
  local first = addItem()
  ui:DestroyUIElement("Sword")
  assert(not ui:HasChildUI("Sword/Row") and not ui:HasChildUI("List/Sword"))
  assert(addItem() ~= first)
  tap(ui, "Sword/Row/Buy")
  expectEqual(take(bag.events), {"1 Sword/Row/Buy"})
end)

test("an element keeps its name and its events wherever it goes, and however it is looked up", function()
  expectEqual(ui:AddNewChildNow("Other", "Item", "Sword").parent.name, "Other")
  tap(ui, "Other/Sword/Row/Buy")
  expectEqual(take(bag.events), {"1 Sword/Row/Buy"})
end)

test("a deferred element comes at the end of the frame, to the first who asked", function()
  local done, calls = spy()
  local list = WindowProbe.Child(ui, "List")
  for _ = 1, 2 do WindowProbe.AddNewChild(ui, list, "Item", "Shield", done) end
  expectEqual(#calls, 0)
  wait(2)
  expectEqual({#calls, calls[1][1] == bag, calls[1][2].name}, {1, true, "Shield"})
  WindowProbe.AddNewChild(ui, list, "Item", "Shield", done)
  expectEqual(#calls, 2)
end)

test("what is missing is reported", function()
  expectEqual(ui:AddNewChildNow("Gone", "Item", "Axe"), nil)
  expectLog("parent Axe.Gone is null, add child fail")
  expectEqual(ui:AddNewChildNow("List", "Unknown", "Axe"), nil)
  expectLog("Failed to add child ui Unknown, not found ui config")
  while Scenario.TakeLog("Unknown") do end
  expectEqual(ui:AddNewChildNow("List", "Lost", "Axe"), nil)
  expectLog("add child fail, load asset UI/Item/Lost fail")
  UIMgr.CreateChildUI(ui, "Lost")
  expectLog("Main UI[Bag]: load child ui[Lost] prefab fail")
  while Scenario.TakeLog("Lost") do end
  ui:DestroyUIElement("Axe")
  expectLog("DestroyChild(Axe) fail, UI is null")
end)

test("a child window that was never shown gives its bundle back when it goes as an element", function()
  UIMgr.CreateChildUI(ui, "Sheet")
  ui:DestroyUIElement("Sheet")
  wait(2)
  assert(not WindowProbe.IsBundleOpen("UI/Sheet"))
end)

test("a destroyed window gives back every bundle, its own twice if it served as an element", function()
  ui:AddNewChildNow("List", "Bag", "Pouch")
  UIMgr.DestroyUI("Bag")
  for _, name in ipairs {"Bag", "Tab", "Item"} do assert(not WindowProbe.IsBundleOpen("UI/" .. name), name) end
end)
