-- The planes that hold characters with properties of their own, the letters, marks, emoji, flags and tags, between a
-- letter and a space in every other kind of text: on one line, drawn from distance fields, in a toast, as a dropdown's
-- option and set into a field. The other planes hold only Chinese characters, private use and unassigned code points.
test("the first plane", function() sweep(0, 0xFFFF, {"Line", "Mesh", "Toast", "Pick", "Set"}) end)
test("the second plane", function() sweep(0x10000, 0x1FFFF, {"Line", "Mesh", "Toast", "Pick", "Set"}) end)
test("the plane of tags and variation selectors", function()
  sweep(0xE0000, 0xEFFFF, {"Line", "Mesh", "Toast", "Pick", "Set"})
end)
