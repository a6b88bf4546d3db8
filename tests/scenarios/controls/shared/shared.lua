include("windows")
include("widgets")

FILL = {anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}}

function paint(color) return component "Image" {color = color} end

-- A line of text that fills its parent.
function label(name, text, color)
  return node(name) {rect = FILL, component "UIText" {text = text, color = color or "#000000", fontSize = 30,
                                                     alignment = "MiddleCenter", raycastTarget = false}}
end

-- A callback that checks that it gets the window's table first, and the list of its other arguments as texts.
function listener(self)
  local calls = {}
  return function(first, ...)
    assert(first == self)
    local words = {}
    for i, value in ipairs {...} do words[i] = tostring(value) end
    table.insert(calls, table.concat(words, " "))
  end, calls
end

local current

-- Opens a new window in place of the one that this opened last, and waits until it takes clicks.
function fresh(name)
  if current and WindowProbe.State(current) ~= "None" then UIMgr.DestroyUI(current) end
  current = name
  local ui, self = open(name)
  settle()
  return ui, self
end
