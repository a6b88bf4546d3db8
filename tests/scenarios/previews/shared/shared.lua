-- Windows over the small world.
include "windows"
include "world"

-- The active children of a layer panel, by the panel's name.
function shownOn(panel)
  local parent, shown = PreviewProbe.Panel(panel), {}
  for i = 0, parent.childCount - 1 do
    if parent:GetChild(i).object.activeSelf then shown[#shown + 1] = parent:GetChild(i) end
  end
  return shown
end
