-- Pictures for the widgets, and ways to look at them on the screen.
include("windows")

RED, GREEN, BLUE, WHITE, CLEAR = {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0, 0}

-- An uncompressed PNG whose pixel (x, y), from the top left, is colorAt(x, y). The decoder checks the pixels' checksum
-- only, so the chunks' are left 0.
function png(width, height, colorAt)
  local function short(value) return string.char(math.floor(value / 256), value % 256) end
  local function chunk(kind, bytes) return "\0\0" .. short(#bytes) .. kind .. bytes .. "\0\0\0\0" end
  local rows = {}
  for y = 0, height - 1 do
    table.insert(rows, "\0")
    for x = 0, width - 1 do
      local color = colorAt(x, y)
      table.insert(rows, string.char(color[1], color[2], color[3], color[4] or 255))
    end
  end
  local pixels = table.concat(rows)
  local low, high = 1, 0
  for i = 1, #pixels do
    low = (low + pixels:byte(i)) % 65521
    high = (high + low) % 65521
  end
  local stored = "\120\1\1" .. short(#pixels):reverse() .. short(65535 - #pixels):reverse() .. pixels
    .. short(high) .. short(low)
  local header = "\0\0" .. short(width) .. "\0\0" .. short(height) .. "\8\6\0\0\0"
  return "\137PNG\r\n\26\n" .. chunk("IHDR", header) .. chunk("IDAT", stored) .. chunk("IEND", "")
end

local function solid(color) return function() return color end end
local function sprite(atlas, name, width, colorAt)
  fixture.file(("bundles/UI/UIAtlas.bundle/%s.atlas/%s.png"):format(atlas, name), png(width, 32, colorAt))
end

sprite("Icons", "red", 32, solid(RED))
sprite("Icons", "green", 32, solid(GREEN))
sprite("Icons", "halves", 32, function(x) return x < 16 and RED or BLUE end)
sprite("Icons", "corner", 32, function(x, y) return x < 16 and y < 16 and RED or BLUE end)
sprite("Icons", "frame", 32, function(x, y) return (x < 8 or y < 8) and RED or BLUE end)
for digit = 0, 9 do sprite("Icons", "n" .. digit, 20, solid {25 * digit, 200, 255 - 25 * digit}) end
fixture.json("bundles/UI/UIAtlas.bundle/Icons.atlas/atlas.json", {sprites = {frame = {border = {8, 8, 8, 8}}}})
sprite("Split", "disc", 32, function(x, y) return (x - 15.5) ^ 2 + (y - 15.5) ^ 2 < 196 and RED or CLEAR end)
fixture.json("bundles/UI/UIAtlas.bundle/Split.atlas/atlas.json", {splitAlpha = true})
fixture.file("bundles/Pictures.bundle/sky.png", png(40, 20, solid(GREEN)))

GREEN_ICON, HALVES, DISC, SKY = 1, 2, 3, 4
fixture.rows("Resource", {
  {id = GREEN_ICON, assetPath = "UI/UIAtlas", assetName = "Icons", spriteName = "green"},
  {id = HALVES, assetPath = "UI/UIAtlas", assetName = "Icons", spriteName = "halves"},
  {id = DISC, assetPath = "UI/UIAtlas", assetName = "Split", spriteName = "disc"},
  {id = SKY, assetPath = "Pictures", assetName = "sky"},
})

function icon(spriteName, fields)
  fields = fields or {}
  fields.atlasName, fields.spriteName = "Icons", spriteName
  return component "UIImage"(fields)
end

-- The screen's colour at an offset from a child's centre, after a frame.
function pixelOf(ui, childName, dx, dy)
  wait()
  local x, y = centreOf(ui, childName)
  return Scenario.Pixel(x + (dx or 0), y + (dy or 0))
end
