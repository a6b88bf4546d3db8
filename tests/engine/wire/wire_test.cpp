/*
 * Checks the sproto and protobuf codecs against fixed bytes, against protoc and against
 * themselves. Packing is called straight from C++; the rest runs as Lua scripts in a LuaState of
 * each test's own, whose loader reads the test's temporary folder before the source tree. The
 * fixture's constructor opens both modules, compiles the schema and defines the Lua helpers that
 * the scripts share. The protobuf scripts also need protoc to have written a descriptor set into
 * the folder, which they fetch with `dofile "set"` and pass to `pb.load`.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/lua/lua_state.h"
#include "engine/wire/lua_modules.h"
#include "engine/wire/sproto.h"
#include "support/folders.h"
#include "support/hex.h"
#include "support/shell.h"

namespace vostrel {
namespace {

// Packing takes groups of eight bytes: a tag byte with one bit for each byte that is not zero,
// lowest bit first, then those bytes. In the first case 08, 03 and 02 stand at places 0, 4 and 6,
// which makes the tag 51.
TEST(SprotoPacking, GivesTheDocumentedBytesAndBack) {
  const std::string full(8, '\x8A'), twoZeros = FromHex("01 00 02 00 03 04 05 06");
  // A group without zeros is written as FF, the number of further groups in the run, and the raw
  // bytes. A group with one or two zeros may join a run but not begin one: `twoZeros` is tagged F5
  // at the front and stays raw after `full`. The count byte ends at FF, so a run holds 256 groups
  // and the 257th begins another.
  const std::pair<std::string, std::string> cases[] = {
      {FromHex("08 00 00 00 03 00 02 00 19 00 00 00 AA 01 00 00"), FromHex("51 08 03 02 31 19 AA 01")},
      {std::string(30, '\x8A') + FromHex("00 00"), FromHex("FF 03") + std::string(30, '\x8A') + FromHex("00 00")},
      {twoZeros + full + twoZeros, FromHex("F5 01 02 03 04 05 06 FF 01") + full + twoZeros},
      {std::string(257 * 8, '\x8A'), FromHex("FF FF") + std::string(256 * 8, '\x8A') + FromHex("FF 00") + full},
      {"", ""},
  };
  // Shared by all the calls, so each has to replace what the one before it left.
  std::string out;
  for (const auto& [plain, packed] : cases) {
    SprotoPack(plain, out);
    EXPECT_EQ(out, packed);
    SprotoUnpack(packed, out);
    EXPECT_EQ(out, plain);
  }
  // Each ends early: no count after FF, one byte of the eight in a run, one of the two that the
  // tag 03 promises.
  for (const char* cut : {"FF", "FF 00 01", "03 01"}) EXPECT_THROW(SprotoUnpack(FromHex(cut), out), WireError) << cut;
  // A byte of zeros unpacks to eight, and a run to as many as it holds.
  using Limited = std::pair<std::string, size_t>;
  // Both unpack to 16 bytes. The limit is inclusive, so 15 throws and 16 passes.
  for (const auto& [packed, longest] : {Limited{"00 00", 16}, Limited{"FF 01 " + std::string(32, '0'), 16}}) {
    EXPECT_THROW(SprotoUnpack(FromHex(packed), out, longest - 1), WireError) << packed;
    SprotoUnpack(FromHex(packed), out, longest);
    EXPECT_EQ(out.size(), longest) << packed;
  }
}

// Gives each test a Lua state of its own with both modules open, and a folder whose files the
// scripts can read.
class WireModules : public testing::Test {
 protected:
  WireModules() {
    // The modules go in before the script below, which requires them.
    state.OpenModule("sproto.core", &OpenSprotoModule);
    state.OpenModule("pb", &OpenProtobufModule);
    // `same` compares types as well, since LuaJIT holds a 64-bit integer equal to a number of the
    // same value, and goes through the keys of both tables so that neither may have more. `fails`
    // searches for plain text, so dots and brackets in a message stand for themselves. `find`
    // compares keys with `==` because indexing with a 64-bit integer looks for the same object and
    // not the same value.
    state.DoString(R"lua(
      core, pb = require "sproto.core", require "pb"
      compiled = dofile("sample/data/LuaScript/net/schema_compiler.lua")(dofile "tests/engine/wire/schema.lua")
      sp = core.newproto(compiled)
      function T(name) return core.querytype(sp, name) end
      function hex(text) return (text:gsub("%s*(%x%x)", function(b) return string.char(tonumber(b, 16)) end)) end
      function same(a, b)
        if type(a) ~= "table" or type(b) ~= "table" then return a == b and type(a) == type(b) end
        for k in pairs(a) do if not same(a[k], b[k]) then return false end end
        for k in pairs(b) do if a[k] == nil then return false end end
        return true
      end
      function fails(text, ...)
        local ok, message = pcall(...)
        assert(not ok and message:find(text, 1, true), "expected an error with " .. text .. ", got " .. tostring(message))
      end
      -- A table that has nothing of its own and gives what another holds through its metatable.
      function through(t)
        return setmetatable({}, {__index = t, __pairs = function() return next, t, nil end})
      end
      -- A map of x = 1 and y = 2 that only its `__pairs` gives.
      twoEntries = setmetatable({}, {__pairs = function(t)
        return function(_, key)
          if key == nil then return "x", 1 end
          if key == "x" then return "y", 2 end
        end, t, nil
      end})
      -- One whose metamethod fails.
      function failing(metamethod)
        return setmetatable({}, {[metamethod] = function() error "no way" end})
      end
      -- As docs/scripting.md says that a script finds a map's key beyond 2^53.
      function find(map, key)
        for k, v in pairs(map) do
          if k == key then return v end
        end
      end
      function count(map)
        local entries = 0
        for _ in pairs(map) do entries = entries + 1 end
        return entries
      end)lua");
  }

  /// protoc, run in the folder, with the tests' messages.
  std::string Protoc() const {
    // The start of a command, to which the caller adds what protoc should do. Working in the
    // folder puts the results where the state's loader finds them.
    return Format("cd '{0}' && protoc -I '{1}/tests/engine/wire' sample.proto badge.proto", folder.path(),
                  SourceFolder());
  }

  // Declared before `state`, whose loader reads it, so it is made first and goes last.
  TempFolder folder;
  LuaState state{[this](std::string_view name) -> std::optional<std::string> {
    // A file in the folder comes back as a Lua chunk that returns its bytes, which is how `dofile
    // "set"` gives a script binary data. Other names are read as they are from the source tree.
    if (const auto bytes = ReadFile(folder / name)) return Format("return '{0}'", Escaped(*bytes));
    return ReadFile(Format("{0}/{1}", SourceFolder(), name));
  }};

 private:
  static std::string Escaped(std::string_view bytes) {
    std::string text;
    // Every byte is escaped, so a quote, a line break or a zero cannot end the literal. Read as
    // unsigned, a byte from 128 up stays positive.
    for (const unsigned char byte : bytes) text += Format("\\{0:D3}", byte);
    return text;
  }
};

TEST_F(WireModules, SprotoGivesTheDocumentedBytes) {
  // A message opens with its count of 16-bit fields. A small number is held in its field as (n +
  // 1) * 2, so age 13 is 1C; 0 sends the reader to the data part, and an odd value skips tags. In
  // the last case 09 skips five, and FC is 125, the price 1.25 in hundredths. 100000 does not fit
  // a field and takes four bytes of data. The trailing text shows that decode stops at the
  // message's end and returns its size.
  state.DoString(R"lua(
    for _, case in ipairs {
      {"Person", {name = "Alice", age = 13, marital = false}, "03 00 00 00 1C 00 02 00 05 00 00 00 41 6C 69 63 65"},
      {"Data", {numbers = {1, 2}}, "01 00 00 00 09 00 00 00 04 01 00 00 00 02 00 00 00"},
      {"Data", {bools = {false, true, false}}, "02 00 01 00 00 00 03 00 00 00 00 01 00"},
      {"Data", {number = 100000, bignumber = -10000000000},
       "03 00 03 00 00 00 00 00 04 00 00 00 A0 86 01 00 08 00 00 00 00 1C F4 AB FD FF FF FF"},
      {"Data", {numbers = {}, price = 1.25}, "03 00 00 00 09 00 FC 00 00 00 00 00"},
    } do
      local bytes = hex(case[3])
      assert(core.encode(T(case[1]), case[2]) == bytes, case[3])
      local value, size = core.decode(T(case[1]), bytes .. "trailing")
      assert(same(value, case[2]) and size == #bytes, case[3])
    end)lua");
}

TEST_F(WireModules, SprotoRoundTripsEveryKind) {
  // 32767 is the first number too big to sit in its field, as (32767 + 1) * 2 needs 17 bits. 2^53
  // has to come back as a plain number, and 2^53 + 1, which a double cannot hold, as a 64-bit
  // integer. Unpacking gives whole groups of eight, so decode must also pass over zeros at the
  // end. Defaults carry `__array` and `__type` marks, which encode leaves out. After deleteproto,
  // the saved slot and the `request` type taken earlier still have to work, even past a
  // collection.
  state.DoString(R"lua(
    for _, case in ipairs {
      {"Data", {numbers = {-1, 2^53, 9007199254740993LL}, number = 32767, ratio = 0.1, ratios = {1.5}, names = {"", "a\0b"}}},
      {"Person", {children = {{name = "a", children = {{age = 1}}}, {}}}},
      {"Maps", {people = {bob = {name = "bob", age = 3}}, scores = {x = 1, y = 70000}}},
    } do
      local type = T(case[1])
      assert(same(core.decode(type, core.unpack(core.pack(core.encode(type, case[2])))), case[2]), case[1])
    end

    local given = {kept = true}
    assert(core.decode(T"Short", core.encode(T"Person", {name = "n", age = 99999}), given) == given)
    assert(same(given, {kept = true, name = "n"}), "unknown tags are passed over")
    for _, case in ipairs {
      {"Person", {name = "", age = 0, marital = false, children = {__array = "Person"}}},
      {"Data", {numbers = {__array = 0}, bools = {__array = false}, number = 0, bignumber = 0, ratio = 0,
                ratios = {__array = 0}, price = 0, names = {__array = ""}}},
      {"Maps", {people = {__array = "Person"}, scores = {__array = "Pair"}}},
      {"Outer", {st = {__type = "Short"}}},
    } do
      assert(same(core.default(T(case[1])), case[2]), case[1])
    end
    local person = {name = "", age = 0, marital = false, children = {}}
    assert(core.encode(T"Person", core.default(T"Person")) == core.encode(T"Person", person))

    local tag, request, response = core.protocol(sp, "greet")
    assert(tag == 5 and request and response == nil and core.protocol(sp, 5) == "greet")
    assert(select("#", core.protocol(sp, 6)) == 0 and T"Nothing" == nil)

    core.saveproto(sp, 3)
    core.deleteproto(sp)
    collectgarbage()
    fails("deleted", core.querytype, sp, "Person")
    assert(core.encode(request, {}) == "\0\0" and core.querytype(core.loadproto(3), "Pair")))lua");
}

// A protocol may be answered with no body, and that answer is not the same as none.
TEST_F(WireModules, SprotoTellsAnEmptyAnswerFromNone) {
  // Both protocols return three values, so the third tells them apart: a type for "ping", nil for
  // "greet". The bodiless type encodes nothing at all, not even a count of fields, and decodes to
  // no value; a table given for it is refused, even an empty one.
  state.DoString(R"lua(
    local tag, request, response = core.protocol(sp, "ping")
    assert(tag == 7 and core.encode(request, {name = "x"}) == core.encode(T"Short", {name = "x"}))
    assert(type(response) == "userdata" and select(3, core.protocol(sp, 7)) == response)
    assert(core.encode(response) == "" and core.encode(response, nil) == "")
    assert(select("#", core.decode(response, "")) == 0 and select("#", core.decode(response, "\1\0")) == 0)
    fails("no fields", core.encode, response, {})
    fails("sproto type expected", core.default, response)
    assert(select("#", core.protocol(sp, "greet")) == 3 and select(3, core.protocol(sp, "greet")) == nil))lua");
}

// A structure's fields and an array's elements are what `t[key]` gives, and a map's entries what `pairs` gives in
// Lua 5.2 and later, where it asks `__pairs`.
TEST_F(WireModules, SprotoEncodesWhatAMetatableGives) {
  // An array is read from 1 up to the first nil, so `tens` ends at its fourth call, and {1}
  // continues into the 2 behind its metatable. `twoEntries` is bare without its `__pairs`. An
  // error raised in a metamethod has to reach the caller with its own message.
  state.DoString(R"lua(
    local ann = {name = "ann", age = 31, children = {{name = "cy", age = 2}}}
    local bo, phones = {name = "bo", marital = true}, {ann = 5550001, bo = 7}
    local guests = {{name = "di", age = 7}, {name = "ed"}}
    local function tens(_, i) return i <= 3 and 10 * i or nil end
    -- What is encoded, and what it reads back as.
    for i, case in ipairs {
      {"Person", through(ann), ann},
      {"Person", {name = "al", children = through {through(bo), bo}}, {name = "al", children = {bo, bo}}},
      {"Data", {numbers = through {1, 2^40}, bools = through {false, true}, ratios = through {0.5},
                names = through {"x"}},
       {numbers = {1, 2^40}, bools = {false, true}, ratios = {0.5}, names = {"x"}}},
      {"Data", {numbers = setmetatable({1}, {__index = {nil, 2}})}, {numbers = {1, 2}}},
      {"Data", {numbers = setmetatable({}, {__index = tens})}, {numbers = {10, 20, 30}}},
      {"Maps", {people = through {bo = bo}, scores = through(phones)}, {people = {bo = bo}, scores = phones}},
      {"Maps", {scores = twoEntries}, {scores = {x = 1, y = 2}}},
      -- An address book whose people all come through metatables.
      {"Book", {owner = through(ann), people = through {ann = through(ann), bo = through(bo)}, guests = through(guests),
                phones = through(phones)},
       {owner = ann, people = {ann = ann, bo = bo}, guests = guests, phones = phones}},
    } do
      local type, given, read = unpack(case)
      assert(same(core.decode(T(type), core.encode(T(type), given)), read), i)
    end
    fails("no way", core.encode, T"Person", failing "__index")
    fails("no way", core.encode, T"Person", {children = failing "__index"})
    fails("no way", core.encode, T"Maps", {scores = failing "__pairs"}))lua");
}

// The bytes may give a map's key more than once, and the last value wins. A key beyond 2^53 is LuaJIT's 64-bit integer,
// which a table keys by identity.
TEST_F(WireModules, SprotoKeepsOneEntryForEachKey) {
  // "Entries" writes as plain arrays what "Ledger" reads as maps, so it can give one key twice
  // with another between. For the key 7 the values 1, 5, 2 leave {7 = 2, 3 = 5}. Two equal 64-bit
  // keys are separate objects, so an unguarded table would hold three entries.
  state.DoString(R"lua(
    for _, key in ipairs {9007199254740993LL, -9007199254740993LL, 9223372036854775807LL, 2^53, 7} do
      local elements = {{id = key, value = 1}, {id = 3, value = 5}, {id = key, value = 2}}
      local ledger = core.decode(T"Ledger", core.encode(T"Entries", {byId = elements, values = elements}))
      assert(count(ledger.values) == 2 and find(ledger.values, key) == 2 and find(ledger.values, 3) == 5, tostring(key))
      assert(count(ledger.byId) == 2 and find(ledger.byId, key).value == 2, tostring(key))
    end)lua");
}

TEST_F(WireModules, SprotoRefusesWhatIsMalformed) {
  // Strings are not turned into numbers, nor numbers into strings. The length FF FF FF FF has one
  // byte behind it, so the bounds check must not wrap around. Nested structures have to fill their
  // length exactly, unlike the outermost message, which may have bytes after it. Every shorter
  // piece of the compiled schema gives nil and not an error. LuaJIT keeps type marks in the bits
  // of NaNs, so a NaN from the wire has to become an ordinary one before it is a Lua value.
  state.DoString(R"lua(
    fails('"age": expected a whole number, got a string', core.encode, T"Person", {age = "13"})
    fails('"age"', core.encode, T"Person", {age = 0/0})
    fails('"names"', core.encode, T"Data", {names = {1}})
    local loop = {}
    loop.children = {loop}
    fails("nested too deeply", core.encode, T"Person", loop)
    fails("end too soon", core.decode, T"Person", hex"01 00 00 00 FF FF FF FF 41")
    for _, case in ipairs {
      {"has no key", "Maps", "01 00 00 00 06 00 00 00 02 00 00 00 00 00"},
      {'an element of "scores" has no value', "Maps",
       "02 00 01 00 00 00 0D 00 00 00 09 00 00 00 01 00 00 00 01 00 00 00 78"},
      {'a structure in "st" has bytes after its fields', "Outer", "01 00 00 00 03 00 00 00 00 00 FF"},
      {'a structure in "children" has bytes after its fields', "Person",
       "02 00 05 00 00 00 07 00 00 00 03 00 00 00 00 00 FF"},
    } do
      fails(case[1], core.decode, T(case[2]), hex(case[3]))
    end
    fails("sproto type expected", core.decode, sp, "")
    for size = 0, #compiled - 1 do assert(core.newproto(compiled:sub(1, size)) == nil, size) end

    -- A NaN with these bits would be a pointer to LuaJIT.
    local ratio = core.decode(T"Data", hex"02 00 07 00 00 00 08 00 00 00 41 41 41 41 41 41 FA FF").ratio
    assert(type(ratio) == "number" and ratio ~= ratio))lua");
}

TEST_F(WireModules, ProtobufAgreesWithProtoc) {
  folder.Write("hero.txt", R"(name: "英" level: -3 id: 18446744073709551615 kind: MAGE speeds: [1.5, 2]
                              stats {key: "hp" value: 9007199254740993} pets {rare: false})");
  const std::string protoc = Protoc();
  // Asserted, since the script needs both files: the descriptor set, and the hero as protoc itself
  // encodes it.
  ASSERT_EQ(RunShell(Format("{0} -o set && {0} --encode=test.Hero <hero.txt >hero", protoc)).status, 0);
  // Loading the same set twice is allowed. The pet is encoded with `rare` alone and then replaced
  // by what decode should give: the other fields at their defaults, but `rare` just where it was
  // set, so the hero itself has none. Type names work with and without the leading dot. 2^31 is
  // one past the 32-bit range, and the last message promises nine bytes but holds one.
  state.DoString(R"lua(
    fails("has not been loaded", pb.encode, "test.Hero", {})
    fails("no descriptor set", pb.load, "\255")
    assert(pb.load(dofile "set") and pb.load(dofile "set"))
    local hero = {name = "英", level = -3, id = 18446744073709551615ULL, kind = "MAGE", speeds = {1.5, 2},
                  stats = {hp = 9007199254740993LL}, pets = {{rare = false}}}
    assert(pb.encode("test.Hero", hero) == dofile "hero")
    hero.pets[1] = {name = "", level = 0, id = 0, kind = "NONE", speeds = {}, stats = {}, pets = {}, rare = false}
    assert(same(pb.decode(".test.Hero", dofile "hero"), hero))

    fails('"level"', pb.encode, "test.Hero", {level = 2^31})
    fails('"kind"', pb.encode, "test.Hero", {kind = "KING"})
    fails("no test.Hero", pb.decode, "test.Hero", "\10\9a"))lua");
}

TEST_F(WireModules, ProtobufEncodesWhatAMetatableGives) {
  ASSERT_EQ(RunShell(Protoc() + " -o set").status, 0);
  // Compares decoded messages and not bytes, because `pairs` settles the order in which map
  // entries are written. The misspelt field lies behind a metatable, so it is noticed only if the
  // message's keys are gone through with `__pairs`.
  state.DoString(R"lua(
    assert(pb.load(dofile "set"))
    local pet = {name = "cat", level = 2}
    local hero = {name = "x", kind = "MAGE", speeds = {1.5, 2}, stats = {hp = 5}, pets = {pet, pet}}
    local function halves(_, i) return i <= 2 and i / 2 or nil end
    -- What is encoded, and a plain table that encodes to the same message.
    for i, case in ipairs {
      {through(hero), hero},
      {{speeds = through {1.5, 2}, pets = through {through(pet), pet}, stats = through {hp = 5}},
       {speeds = {1.5, 2}, pets = {pet, pet}, stats = {hp = 5}}},
      {{speeds = setmetatable({}, {__index = halves})}, {speeds = {0.5, 1}}},
      {{stats = twoEntries}, {stats = {x = 1, y = 2}}},
    } do
      local function read(value) return pb.decode("test.Hero", pb.encode("test.Hero", value)) end
      assert(same(read(case[1]), read(case[2])), i)
    end
    fails('test.Hero has no field "nmae"', pb.encode, "test.Hero", through {nmae = "x"})
    fails("no way", pb.encode, "test.Hero", {speeds = failing "__index"})
    fails("no way", pb.encode, "test.Hero", {stats = failing "__pairs"}))lua");
}

// Messages that are joined make one, in which a map has the entries of both, and the last value of a key wins.
TEST_F(WireModules, ProtobufKeepsOneEntryForEachKey) {
  ASSERT_EQ(RunShell(Protoc() + " -o set").status, 0);
  // Joins two encoded messages: with the key 7, {7 = 1, 3 = 1} and then {7 = 2} make {7 = 2, 3 =
  // 1}. Badge requires a name, so each half has one. The smallest 64-bit integer is written as a
  // subtraction because its digits without the sign are out of range.
  state.DoString(R"lua(
    assert(pb.load(dofile "set"))
    for _, case in ipairs {
      {"holders", 9007199254740993LL, "a", "b"},
      {"holders", -9223372036854775807LL - 1, "a", "b"},
      {"holders", 2^53, "a", "b"},
      {"counts", 18446744073709551615ULL, 1, 2},
      {"counts", 9007199254740993ULL, 1, 2},
      {"counts", 7, 1, 2},
    } do
      local field, key, first, last = unpack(case)
      local bytes = pb.encode("test.Badge", {name = "", [field] = {[key] = first, [3] = first}})
                 .. pb.encode("test.Badge", {name = "", [field] = {[key] = last}})
      local map = pb.decode("test.Badge", bytes)[field]
      assert(count(map) == 2 and find(map, key) == last and find(map, 3) == first, tostring(key))
    end)lua");
}

// Expected bytes from the published wire format: a key byte of field number and wire type, then the value.
TEST_F(WireModules, ProtobufWritesOnlyWhatItReads) {
  ASSERT_EQ(RunShell(Protoc() + " -o set").status, 0);
  // The id 2^63 is field 3 as a varint: key 18, nine groups of seven zero bits, then 01. The
  // doubles just below 2^64 and 2^63 are the largest that fit, and 2^64 is refused. The refused
  // texts hold a stray FF, a surrogate and an overlong zero. Hero takes 77 as a kind, while
  // Badge's Grade accepts its listed numbers alone. `nested` wraps field 7, key 58, around what it
  // has; a size of 130 is written as 130, 1. The outer message counts too, so 63 pets make 64
  // levels, the deepest allowed.
  state.DoString(R"lua(
    assert(pb.load(dofile "set"))
    for _, case in ipairs {
      {'"id": expected a number in range', "test.Hero", {id = -1}},
      {'"id"', "test.Hero", {id = -1LL}},
      {'"id"', "test.Hero", {id = 2^64}},
      {'"stamp"', "test.Badge", {stamp = -5}},
      {'"value"', "test.Hero", {stats = {hp = 9223372036854775808ULL}}},
      {'"name": expected text in UTF-8', "test.Hero", {name = "\255"}},
      {'"name"', "test.Hero", {pets = {{name = "\237\160\128"}}}},
      {'"key"', "test.Hero", {stats = {["a\192\128"] = 1}}},
      {'test.Hero has no field "nmae"', "test.Hero", {nmae = "x"}},
      {"test.Hero has no field a number", "test.Hero", {[1] = "x"}},
      {'test.Hero has no field "size"', "test.Hero", {pets = {{size = 1}}}},
      {'"grade": expected a number of Grade', "test.Badge", {name = "", grade = 2}},
      {'"grade"', "test.Badge", {name = "", grade = 0}},
      {'"grades": expected a number of Grade', "test.Badge", {name = "", grades = {1, 77}}},
    } do
      fails(case[1], pb.encode, case[2], case[3])
    end

    for _, case in ipairs {
      {"test.Hero", "id", 2^63, "18 80 80 80 80 80 80 80 80 80 01", 9223372036854775808ULL},
      {"test.Hero", "id", 2^64 - 2^11, "18 80 F0 FF FF FF FF FF FF FF 01", 18446744073709549568ULL},
      {"test.Hero", "id", 2^63 - 2^10, "18 80 F8 FF FF FF FF FF FF 7F", 9223372036854774784LL},
      {"test.Badge", "stamp", 2^63, "0A 00 21 00 00 00 00 00 00 00 80", 9223372036854775808ULL},
      {"test.Badge", "grade", 3, "0A 00 38 03", "GOLD"},
      -- A proto3 enumeration is open: any number is its value.
      {"test.Hero", "kind", 77, "20 4D", 77},
    } do
      local type, field, given, bytes, read = unpack(case)
      local message = {[field] = given, name = type == "test.Badge" and "" or nil}
      assert(pb.encode(type, message) == hex(bytes), bytes)
      assert(pb.decode(type, hex(bytes))[field] == read, bytes)
    end

    -- Only proto3 asks for UTF-8.
    assert(pb.decode("test.Badge", pb.encode("test.Badge", {name = "\255"})).name == "\255")
    fails("required fields are missing: name", pb.encode, "test.Badge", {})
    fails("required fields are missing: parts[0].name", pb.decode, "test.Badge", hex"0A 01 61 1A 00")
    fails("required fields are missing: name", pb.decode, "test.Badge", "")

    local loop = {}
    loop.pets = {loop}
    fails("nested too deeply", pb.encode, "test.Hero", loop)
    local function nested(levels)
      local bytes = ""
      for _ = 1, levels do
        local size = #bytes
        local length = size < 128 and string.char(size) or string.char(size % 128 + 128, math.floor(size / 128))
        bytes = "\58" .. length .. bytes
      end
      return bytes
    end
    assert(pb.decode("test.Hero", nested(63)).pets)
    fails("nested too deeply", pb.decode, "test.Hero", nested(64)))lua");
}

}  // namespace
}  // namespace vostrel
