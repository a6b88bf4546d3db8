local function toggle(name, x, y, fields)
  fields.checkMark = "Mark"
  return box(name, x, y, 80, 80) {"Image", component "UIToggle"(fields), box("Mark", 0, 0, 50, 50) {paint "#20a040"}}
end

window "Form" {
  box("Lone", -250, 500, 80, 80) {"Image", "UIToggle"},
  toggle("Loose", 250, 500, {}),
  box("Tabs", 0, 500, 300, 80) {
    "UIToggleGroup", toggle("One", -50, 0, {group = "..", isOn = true}), toggle("Two", 50, 0, {group = ".."}),
  },
  box("Volume", 0, 350, 400, 40) {
    "Image", component "UISlider" {fill = "Fill", maxValue = 100}, node "Fill" {rect = FILL, paint "#2060d0"},
  },
  box("Name", 0, 220, 400, 60) {
    "Image", component "UIInputField" {label = "Text", placeholder = "Hint"}, label("Text", ""), label("Hint", "?"),
  },
  box("Pick", 0, 80, 300, 60) {
    "Image", component "UIDropdown" {template = "Template", caption = "Caption"}, label("Caption", ""),
    node "Template" {
      active = false, "UIAutoSorting",
      rect = {anchorMin = {0, 0}, anchorMax = {1, 0}, pivot = {0.5, 1}, sizeDelta = {0, 200}},
      box("Item", 0, 0, 300, 60) {paint "#d0e0ff", "Toggle", label("Label", "")},
    },
  },
  box("Ok", 0, -400, 200, 80) {"Image", "UIButton"},
}

atStart(function() assert(ServicesProbe.OpenSpeaker()) end)

test("a toggle tells its state, and sounds only when a script listens", function()
  local ui, self = fresh("Form")
  tap(ui, "Lone")
  expectEqual({ui:UIToggle_IsOn("Lone"), (ServicesProbe.Hear())}, {true, 0})
  local callback, calls = listener(self)
  ui:UIToggle_SetCallback("Lone", callback)
  tap(ui, "Lone")
  assert(ServicesProbe.Hear() > 0)
  ui:UIToggle_SetOn("Lone", true, false)
  ui:UIToggle_SetOn("Lone", false, true)
  ui:SetInteractbale("Lone", false)
  tap(ui, "Lone")
  expectEqual(calls, {"false", "false"})
end)

test("a group names its toggles either way, and takes in another", function()
  local ui, self = fresh("Form")
  local callback, calls = listener(self)
  ui:UIToggleGroup_SetCallback("Tabs", callback)
  tap(ui, "Tabs/Two")
  expectEqual(take(calls), {"One false", "Two true"})
  ui:UIToggleGroup_SetCallback("Tabs", callback, false)
  ui:UIToggle_SetGroup("Loose", "Tabs")
  tap(ui, "Loose")
  expectEqual(calls, {"Tabs/Two false", "Loose true"})
end)

test("a slider follows the finger and its tween", function()
  local ui, self = fresh("Form")
  local callback, calls = listener(self)
  ui:UISlider_OnValChange("Volume", callback)
  local x, y = centreOf(ui, "Volume")
  touch.down(x, y)
  touch.move(x + 300, y)
  touch.up(x + 300, y)
  ui:UISlider_SetVal("Volume", 25)
  expectNear({tonumber(calls[1]), tonumber(calls[2]), tonumber(calls[3])}, {50, 100, 25}, 0.01)

  local done, ends = listener(self)
  assert(ui:Slider_AutoSetVal("Volume", 0, 60, 1, done) > 0)
  waitSeconds(0.5)
  expectNear(ui:UISlider_GetVal("Volume"), 30, 2.1)
  waitSeconds(0.6)
  expectEqual({ui:UISlider_GetVal("Volume"), #ends}, {60, 1})
  ui:Tween_Cancel(ui:Slider_AutoSetVal("Volume", 10, 90, 1, nil))
  wait(3)
  expectEqual(ui:UISlider_GetVal("Volume"), 10)
end)

test("an input takes typing up to its limit", function()
  local ui, self = fresh("Form")
  local callback, calls = listener(self)
  ui:Input_SetValChangeHandle("Name", callback)
  ui:Input_SetPlaceholderText("Name", "Your name")
  ui:Input_SetLimit("Name", 3)
  tap(ui, "Name")
  Scenario.Type("骑士abc")
  wait(2)
  expectEqual({ui:Input_GetText("Name"), ui:Input_GetLimit("Name")}, {"骑士a", 3})
  ui:Input_SetText("Name", "")
  expectEqual(calls, {"false", "true"})
  expectEqual(WidgetProbe.Text(ui, "Name/Hint"), "Your name")
end)

test("a dropdown's list lies over its blocker, and both over the window", function()
  local ui, self = fresh("Form")
  local callback, calls = listener(self)
  ui:DropDown_OnValueChange("Pick", callback)
  ui:RegisterEvent(1, "Ok")
  ui:UISlider_SetVal("Volume", 40)
  for _, option in ipairs {"Low", "Middle", "High"} do ui:DropDown_AddOption("Pick", option) end
  tap(ui, "Pick")
  wait()
  Scenario.Screenshot("form")
  expectEqual(WindowProbe.CanvasOrder(ui.transform:Find("Pick/List")), ui:GetSortingOrder() + 1)
  tap(ui, "Ok")
  expectEqual({self.events, ui.transform:Find("Pick/List")}, {{}})
  tap(ui, "Pick")
  tap(ui, "Pick/List/Item2")
  ui:DropDown_SetValue("Pick", 1, false)
  expectEqual({calls, WidgetProbe.Text(ui, "Pick/Caption")}, {{"2"}, "Middle"})
  ui:DropDown_Clear("Pick")
  ui:DropDown_RefreshShownValue("Pick")
  expectEqual(WidgetProbe.Text(ui, "Pick/Caption"), "")

  ui:Button_SetInteractbale("Ok", false)
  tap(ui, "Ok")
  ui:Button_SetInteractbale("Ok", true)
  tap(ui, "Ok")
  expectEqual(self.events, {"1 Ok"})
end)

test("a missing widget is an error line and the neutral answer", function()
  local ui = fresh("Form")
  expectEqual(ui:UIToggle_IsOn("Nothing"), false)
  expectLog("UIToggle_SetCallback error, ui[Form:Nothing] not found")
  expectEqual(ui:UISlider_GetVal("Ok"), -1)
  expectLog("UISlider_GetVal error, ui[Form:Ok] missing component <UISlider>")
  ui:UIToggle_SetGroup("Nothing", "Ok")
  expectLog("UIToggleGroup_SetToggle error, ui[Form:Ok] missing component")
end)

test("any callback may destroy the window", function()
  local cases = {
    UIToggleGroup_SetCallback = {"Tabs", function(ui) tap(ui, "Tabs/Two") end},
    UISlider_OnValChange = {"Volume", function(ui) expectEqual(ui:Slider_AutoSetVal("Volume", 5, 9, 1, nil), 0) end},
    Input_SetValChangeHandle = {"Name", function(ui) tap(ui, "Name") Scenario.Type("ab") end},
  }
  for setter, case in pairs(cases) do
    local ui, calls = fresh("Form"), 0
    ui[setter](ui, case[1], function()
      calls = calls + 1
      UIMgr.DestroyUI("Form")
    end)
    case[2](ui)
    wait(3)
    expectEqual({setter, calls}, {setter, 1})
  end
end)
