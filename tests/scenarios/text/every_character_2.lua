-- Every code point from U+88000 to U+10FFFF, noncharacters included, between a letter and a space: set into a text
-- that wraps and fits its height, and typed into a field. None ends the client.
test("each is shown and typed", function() sweep(0x88000, 0x10FFFF, {"Fitted", "Typed"}) end)
