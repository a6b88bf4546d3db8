-- Every code point up to U+87FFF, noncharacters and lone surrogates included, between a letter and a space: set into a
-- text that wraps and fits its height, and typed into a field. None ends the client.
test("each is shown and typed", function() sweep(0, 0x87FFF, {"Fitted", "Typed"}) end)
