-- Item templates that show their entry's index, and ways to read a list back. The screen is 750 x 1334.

local FILL = {anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}}

-- Call it after include("windows").
function cell(name, color, width, height, extra)
  element(name) {
    rect = {sizeDelta = {width or 100, height or 100}},
    component "Image" {color = color},
    node "Label" {rect = FILL,
                  component "PlainText" {fontSize = 30, alignment = "MiddleCenter", raycastTarget = false}},
    extra,
  }
end

-- A window whose child "Frame/List" is a clipped scroll rectangle of that size with the given components.
function scrollWindow(name, width, height, scroll, ...)
  scroll.content = "Content"
  scroll.horizontal = scroll.horizontal or false
  window(name) {
    box("Frame", 0, 0, width, height) {
      node "List" {rect = FILL, component "Image" {color = "#202830"}, "ClipRect", component "UIScrollRect"(scroll),
                   box "Content" {}, ...},
    },
  }
end

local current

-- Opens a new window in place of the one that this opened last.
function reopen(name)
  if current and WindowProbe.State(current) ~= "None" then UIMgr.DestroyUI(current) end
  current = name
  return open(name)
end

-- An item callback that labels the item, and the list of the indexes that it was given.
function labeller(after)
  local indexes = {}
  return function(self, name, index, ...)
    ListProbe.SetLabel(WindowProbe.Child(self.ui, name), index)
    table.insert(indexes, index)
    if after then after(index, ...) end
  end, indexes
end

-- The labels of a content's visible items in rising order, and those items by label.
function shown(content)
  local indexes, items = {}, {}
  for i = 0, content.childCount - 1 do
    local item = content:GetChild(i)
    if item.object.activeSelf then
      table.insert(indexes, tonumber(ListProbe.Label(item)))
      items[indexes[#indexes]] = item
    end
  end
  table.sort(indexes)
  return indexes, items
end

function range(first, last)
  local numbers = {}
  for number = first, last do table.insert(numbers, number) end
  return numbers
end

function placeOf(item) return {item.localPosition.x, item.localPosition.y} end

-- Drags from the screen's centre in five equal steps and leaves the finger down. Returns the release.
function pull(dx, dy)
  wait() -- new items take no hits until they have been drawn
  touch.down(375, 667)
  for step = 1, 5 do touch.move(375 + dx * step / 5, 667 + dy * step / 5) end
  return function() touch.up(375 + dx, 667 + dy) end
end

function swipe(dx, dy) pull(dx, dy)() end
