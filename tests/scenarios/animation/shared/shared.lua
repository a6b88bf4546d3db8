include("windows")

local mapping = "[UI/UIFx/Test]\n"

-- A window with fx data: `animations` maps names to lists of steps, and `fx` holds further fields of the asset.
function animatedWindow(name)
  return function(parts)
    local fx = parts.fx or {}
    fx.type = "UIFxData"
    for groupName, steps in pairs(parts.animations or {}) do
      fx.animGroups = fx.animGroups or {}
      table.insert(fx.animGroups, {groupName = groupName, uiAnimSettings = steps})
    end
    fixture.json(("bundles/UI/UIFx/Test.bundle/%s.json"):format(name), fx)
    mapping = mapping .. name .. " = @ = UI/UIFx/Test\n"
    fixture.file("data/Setting/Lang/resenmapping.txt", mapping)
    parts.fx, parts.animations, parts.behaviour = nil, nil, {uiClass = name, rootPath = "Test"}
    window(name)(parts)
  end
end

-- A step of 0.4 s, unless `more` says otherwise.
function step(aniType, target, value1, value2, more)
  local result = {aniName = aniType .. "Step", aniType = aniType, target = target, value1 = value1, value2 = value2,
                  endTime = 0.4}
  for key, value in pairs(more or {}) do result[key] = value end
  return result
end

-- A window as its template has it, whatever earlier tests did to it.
function fresh(name)
  if WindowProbe.State(name) ~= "None" then UIMgr.DestroyUI(name) end
  return open(name)
end

function child(ui, name) return WindowProbe.Child(ui, name) end
function xyz(vector) return {vector.x, vector.y, vector.z} end
function positionOf(ui, name) return xyz(child(ui, name).localPosition) end
function scaleOf(ui, name) return xyz(child(ui, name).localScale) end
function alphaOf(ui, name) return WindowProbe.Color(child(ui, name)).a end

-- Sounds 2 to `lastId` are the click under other ids, and loop until they are stopped.
function loopingSounds(lastId)
  for id = 2, lastId do
    fixture.rows("Sound", {{id = id, assetPath = "Sound/UI", assetName = "click", isLoop = true}})
  end
end

function expectSound(id) waitUntil(function() return AnimationProbe.IsSounding(id) end, 60) end

-- Lets the tweens tick that often, and the windows notice.
function play(ui, aniName, frames)
  ui:PlayAni(aniName)
  wait(frames)
end
