-- One of everything: windows with every widget, and a world whose heroes fight.
include "widgets"
include "animation"
include "lists"
include "world"

--- Runs another file of this folder.
function part(name) return Scenario.Run("../api/shared/" .. name .. ".lua") end

local FILL = {anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}}

fixture.rows("Text", {{id = "hello", desc_en = "Hello"}, {id = "score", desc_en = "{0} of {1:D2}"}})
loopingSounds(2)
fixture.rows("Sound", {{id = 3, assetPath = "Sound/UI", assetName = "click", isLoop = true, isMusic = true}})

for id, row in ipairs {
  {delayTime = 0.1, time = 0.4, audioId = 2}, {addSortingOrder = 50}, {isSyncLoad = 0, time = 0.2},
  {bindUIs = "Stage:Slot"}, {assetName = "Puppet"},
} do
  row.id, row.assetPath, row.assetName = id, "Fx", row.assetName or "Sparks"
  row.scale, row.isSyncLoad = "1_1_1", row.isSyncLoad or 1
  fixture.rows("UIFx", {row})
end
fixture.json("bundles/Fx.bundle/Sparks.json", node "Sparks" {"ParticleEmitter", "ParticleRenderer", "TrailRenderer"})
fixture.json("bundles/Fx.bundle/hop.json", {type = "AnimationClip", loop = false, tracks = {
  {property = "Scale", times = {0, 0.2}, values = {{1, 1, 1}, {2, 2, 2}}}}})
fixture.json("bundles/Fx.bundle/Puppet.json", node "Puppet" {
  component "Animator" {layers = {{states = {{name = "idle"}, {name = "hop", clip = {ref = "hop"}}}}}},
})

element "Cell" {icon "red", "UIButton", box "Label" {"UIText"}}
element "Card" {rect = {sizeDelta = {140, 60}}, "Image", "UIButton"}

local function scrolling(name, x, y, scroll, ...)
  scroll.content = "Content"
  return box(name, x, y, 210, 210) {"Image", "ClipRect", component "UIScrollRect"(scroll), box "Content" {}, ...}
end

local function list(fields)
  fields.scrollRect, fields.content = ".", "Content"
  return component "UIScrollView"(fields)
end

local function curve(...) return {keys = {...}, wrap = "Loop"} end

local function widgets()
  return {
    box("Title", -250, 600) {component "UIText" {txtId = "hello", serializeFlags = 2 ^ 2}, "OutlineEffect"},
    box("Mesh", -120, 600) {
      component "UIMeshText" {txtId = "hello", isAutoWidth = true}, component "UIGradientColor" {mode = "TextAll"},
    },
    box("Icon", 0, 600) {icon("frame", {imageType = "Sliced"}), component "Mirror" {mirrorType = "Quarter"}},
    box("Bar", 120, 600) {icon("red", {imageType = "Filled"}), "AlphaGroup", "UICustomCurve"},
    box("Tiles", 250, 600) {icon("green", {imageType = "Tiled"}), "UIAutoScale"},
    box("Raw", -250, 480) {component "UIRawImage" {picResId = SKY}},
    box("Flip", -120, 480) {icon "n1", component "UIImageAnim" {prefix = "n", beginIndex = 3, endIndex = 4}},
    box("Ok", 0, 480) {"Image", "UIButton"},
    box("Bouncy", 120, 480) {"Image", "UIScaleButton"},
    box("Slot", 250, 480) {component "ClipPlayer" {enabled = false, clips = {{ref = "Fx:hop"}}}},
    box("Digits", -250, 360) {
      component "UISpriteNumbers" {tmpImg = "Digit", prefix = "n"}, "UIHorizontalLayoutGroup", box "Digit" {icon "n0"},
    },
    box("Row", 0, 360) {component "UIHorizontalLayoutGroup" {isHorizontalFit = true}, box "A" {}, box "B" {"Image"}},
    box("Column", 250, 360) {component "UIVerticalLayoutGroup" {isVerticalFit = true}, box "A" {"UIText"}},
    scrolling("List", -250, 150, {horizontal = false}, list {cols = 2, isResetSizeToFit = true}),
    scrolling("Strip", 0, 150, {vertical = false}, list {alignment = "Horizontal", horizontalCellAlignMent = "Right"}),
    scrolling("Reel", 250, 150, {horizontal = false, limit = "None"}, list {}, "UIScrollViewVerticalMove"),
    scrolling("Mixed", -250, -80, {horizontal = false},
              component "UIMixScrollView" {scrollRect = ".", content = "Content"}),
    box("Pages", 0, -80, 210, 210) {
      "ClipRect", box "Content" {},
      component "UIPagingView" {
        rows = 2, viewPort = ".", content = "Content", pageContainer = "/Dots", template = "/Dot",
      },
    },
    box("Dots", 250, -30) {"ToggleGroup", "GridLayout"},
    box "Dot" {active = false, "Image", component "Toggle" {group = "/Dots"}},
    box("Ring", 0, -260, 700, 100) {
      component "CarouselView" {
        positionCurve = curve({0, -0.5}, {1, 0.5}), scaleCurve = curve({0, 0.5}, {0.5, 1}, {1, 0.5}),
        depthCurve = curve({0, 0}, {0.5, 1}, {1, 0}),
      },
    },
    box("Tabs", -250, -380, 200, 80) {
      "UIToggleGroup", box("One", -50, 0) {"Image", component "UIToggle" {group = "..", isOn = true}},
      box("Two", 50, 0) {"Image", component "UIToggle" {group = ".."}},
    },
    box("Volume", 0, -380, 200, 40) {"Image", component "UISlider" {fill = "Fill", maxValue = 40}, box "Fill" {}},
    box("Name", 250, -380, 200, 60) {
      "Image", component "UIInputField" {label = "Text", placeholder = "Hint"}, box "Text" {"UIText"},
      box "Hint" {"UIText"},
    },
    box("Pick", -250, -480) {
      "Image", component "UIDropdown" {template = "Template", caption = "Caption", options = {"a", "b"}},
      box "Caption" {"UIText"},
      box "Template" {active = false, "UIAutoSorting", box "Item" {"Image", "Toggle", box "Label" {"UIText"}}},
    },
    box("Toasts", -120, -480) {
      component "UIErrorTips" {toasts = {"A"}, toastTexts = {"A"}, stayTime = 0.2}, box "A" {active = false, "UIText"},
    },
    box("Shade", 0, -480) {"Image", "UIGuideMask"},
    box("Relay", 0, 480, 140, 140) {"Empty4Raycast", "UIEventTransfer"},
    box("Piece", 120, -480) {icon "red", component "UIDragDropItem" {dragType = "Self"}},
    box("Gem", 250, -480) {icon "red", "UIDragDropItem"},
    box("Inner", 250, -130) {"Canvas", "UIBehaviour", node "Ok" {rect = FILL, "Image", "UIButton"}},
  }
end

--- The children of those windows by widget.
CHILDREN = {
  TEXT = {"Title", "Mesh", "Column/A"}, IMAGE = {"Icon", "Bar", "Tiles", "Flip"}, RAW = {"Raw"},
  BUTTON = {"Ok", "Bouncy", "Icon"}, SLOT = {"Slot", "Ok"}, CLIP = {"Slot"}, DIGITS = {"Digits"}, ROW = {"Row"},
  COLUMN = {"Column"}, LIST = {"List", "Strip"}, REEL = {"Reel"}, MIXED = {"Mixed"}, PAGES = {"Pages"}, RING = {"Ring"},
  TOGGLE = {"Tabs/One", "Tabs/Two"}, GROUP = {"Tabs"}, SLIDER = {"Volume"}, INPUT = {"Name"}, DROPDOWN = {"Pick"},
  TOASTS = {"Toasts"}, GUIDE = {"Shade"}, RELAY = {"Relay"}, DRAGGED = {"Piece", "Gem"},
  PART = {"Name/Text", "Pick/Template", "Toasts/A", "Inner", "Inner/Ok", "List/Content",
          "Pages/Content", "Mixed/Content", "Dots", "Dot", "Digits/Digit", "Row/A"},
}

for name, row in pairs {
  Stage = {},
  Dialog = {layer = "Popup", mask = "150,1,1", openAni = "open", closeAni = "close", openAudio = 1, destroyType = 2},
} do
  local parts = widgets()
  parts.row = row
  parts.animations = {
    open = {step("Move", "Ok", "{0,-400,0}", "{0,480,0}"), step("Alpha", "Row", "0", "1"), step("Sound", "Ok", "1")},
    close = {step("Scale", "", "", "{0.9,0.9,1}", {isRoot = true}), step("Effect", "Slot", "1", "{5,6,0}")},
    blink = {
      step("InActive", "List"), step("Active", "List", "", "", {beginTime = 0.2}), step("SetMask", "Ok"),
      step("Fill", "Bar", "0", "1"), step("Color", "Icon", "{1,0,0,1}", "{0,0,1,1}", {loopType = "PingPong"}),
      step("Rotate", "Ring", "{0,0,360}", "", {isRelative = true}),
    },
  }
  animatedWindow(name)(parts)
end
window "Tab" {row = {layer = "Tips", mask = "90,0,1", isCloseCamera = 1, destroyType = 1}, box "Ok" {"Image"}}
fixture.rows("UIMisc", {{name = "Tab", siblingIndex = 1}})

-- Hero 101 swings, which poisons and throws back, and hero 102 shoots.
actionSets [[<action_set name="Shoot" type="AST_ACT"><action type="ActionShoot">
  <property name="ammo_group" ctype="int" value="1"/>
</action></action_set>]]
fixture.rows("Range", {{id = 2, rangeSize1 = 2}, {id = 3, rangeSize1 = 6}})
fixture.rows("Damage", {
  {id = 1, dmgType = 1, fixVal = 25, hitBack = "0.5,0.1", shakePos = "1_1_0", shakeNum = 2, shakeTime = 0.2},
  {id = 2, dmgType = 1, fixVal = 10, hitFly = "1,0.1,0.1,0.1"},
})
fixture.rows("Buff", {{id = 1, overlay = 2, time = 1000, applyTimes = 3, interval = 200, dmgID = 2, fxId = SPARK}})
fixture.rows("Ammo", {{id = 1, effectId = SPARK, moveType = 1, range = 8, speed = 10, dmgID = 2}})
fixture.rows("AmmoGroup", {{id = 1, ammoIds = "1,1", delayedTime = "0,100"}})
fixture.rows("Skill", {
  {id = 101, cdTime = 400, actionSet = "Swing", attackRangeID = 2, dmgID = "1", addBuff = "1"},
  {id = 102, cdTime = 600, actionSet = "Shoot", attackRangeID = 3},
})
for id = 101, 102 do
  fixture.rows("HeroLevel", {
    {levelId = id * 100 + 1, size = "0.5,1", viewRangeID = 1, attackId = id, atkSpeed = 1, moveSpeed = 3},
  })
end
fixture.rows("Appearance", {{id = BLUE, posType = 100, modelId = BLUE, hangPoint = "Body"}})
fixture.rows("Object", {{id = 101, name = "block"}})
fixture.rows("Buildings", {{id = 101, name = "block", modleID = RED}})
fixture.rows("UIPreview", {
  {id = 1, camPos = "0_1.5_-3", camDir = "18_0_0", camViewSize = 40}, {id = 2, camViewSize = 20, pos = "0_0_5"},
})
element "Billboard" {
  row = {layer = "Billboard"}, box "Time" {"UIText"}, box "Bar" {component "UIImage" {imageType = "Filled"}},
}
element "MiniMapItem" {icon "red"}

BACKDROP = 4
fixture.json("bundles/Models.bundle/Backdrop.json", node "Backdrop" {
  tag = "Terrain", component "SpriteRenderer" {sprite = {ref = "UI/UIAtlas:Icons#red"}},
})
fixture.rows("Model", {{id = BACKDROP, assetPath = "Models", assetName = "Backdrop"}})
