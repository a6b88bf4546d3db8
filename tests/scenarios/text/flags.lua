-- A player's name with a flag in it is shown, typed and deleted again as the player sees it: the flag as one character.
local INIT_COMPLETE = 5151
local FLAG, NAME = "🇫🇷", "🇫🇷 Pierre"
local REPLACEMENT, NONCHARACTER = "\239\191\189", "\239\191\191"

window "Names" {
  box("Name", 0, 400, 600, 60) {component "UIText" {fontSize = 30}},
  box("Bubble", 0, 250, 90, 100) {component "UIMeshText" {fontSize = 30}},
  -- As the sample's login window has it: at most ten characters, and no markup.
  box("Account", 0, -60, 480, 92) {
    "Image", component "UIInputField" {label = "Text", placeholder = "Hint", characterLimit = 10},
    label("Hint", "?"),
    node "Text" {
      rect = {anchorMin = {0, 0}, anchorMax = {1, 1}, offsetMin = {30, 0}, offsetMax = {-30, 0}},
      component "UIText" {fontSize = 34, alignment = "MiddleCenter", raycastTarget = false, richText = false},
    },
  },
}

-- The device taps the field and types a flag, the bytes that a lone surrogate has in CESU-8, and U+FFFF.
options {input = "150 down 375 607\n151 up 375 607\n160 text " .. FLAG .. "\n161 text a\237\160\128b\n162 text a"
  .. NONCHARACTER .. "\n"}
atStart(function() EventMgr.Register(INIT_COMPLETE, function() open("Names") end) end)

local ui

test("what the device types arrives as characters, the broken bytes as U+FFFD", function()
  ui = open("Names")
  local typed = FLAG .. "a" .. REPLACEMENT:rep(3) .. "ba" .. NONCHARACTER
  waitUntil(function() return ui:Input_GetText("Account") == typed end)
end)

test("Backspace takes the characters back one by one, the flag whole", function()
  local typed = FLAG .. "a" .. REPLACEMENT:rep(3) .. "b"
  for _, text in ipairs {typed .. "a", typed, typed:sub(1, -2), typed:sub(1, -5), typed:sub(1, -8), FLAG .. "a", FLAG,
                         ""} do
    Scenario.Press(Key.Backspace)
    wait()
    expectEqual(ui:Input_GetText("Account"), text)
  end
end)

test("a name with a flag is shown in a window's texts, and typed and deleted again in the login field", function()
  ui:Text_SetText("Name", NAME)
  ui:MeshText_SetText("Bubble", NAME .. " " .. FLAG .. FLAG .. FLAG)
  wait()
  expectEqual({WidgetProbe.Text(ui, "Name"), WidgetProbe.Text(ui, "Bubble")}, {NAME, NAME .. " " .. FLAG:rep(3)})
  for _, step in ipairs {
    {FLAG, nil, FLAG},
    {" Pierre", nil, NAME},
    {"", Key.Home, NAME},
    {"", Key.Delete, " Pierre"},
    {FLAG, Key.Right, NAME},
    {"", Key.Left, NAME},
    {"", Key.Backspace, " Pierre"},
    -- Ten characters at most: the second flag would leave half of itself.
    {FLAG .. FLAG .. FLAG, Key.End, NAME},
  } do
    Scenario.Type(step[1])
    if step[2] then Scenario.Press(step[2]) end
    wait()
    expectEqual(ui:Input_GetText("Account"), step[3])
  end
end)
