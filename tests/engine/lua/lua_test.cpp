/*
 * Runs short Lua snippets against a handful of native classes and compares the text they evaluate
 * to, or the error message they end in, with what is expected. The fixture constructs the Lua
 * state as a member, so it exists before the constructor body registers the classes and installs
 * them. The helpers turn a snippet into a string, a function or a caught message by way of that
 * state. A snippet's script files come from an in-memory map, which a test fills before it asks
 * for them. The static members are shared by the whole suite and keep their values from one test
 * to the next.
 */
#include <map>

#include <gmock/gmock.h>
#include <lua.hpp>

#include "engine/base/format.h"
#include "engine/lua/lua_binder.h"
#include "engine/lua/lua_state.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The gap before 5 leaves numbers without an enumerator: T.Mood(5) prints as Angry, while
// T.Mood(9) prints as plain 9.
enum class Mood { Calm, Angry = 5 };

// The two Speak overloads differ in argument count, so a script's call must be matched by count.
// onFed is a callback field that both scripts and native code assign, read and call.
struct Animal : Tracked {
  std::string Speak() const { return "..."; }
  std::string Speak(int times) const { return std::to_string(times) + " times"; }
  int legs = 4;
  Action onFed;
};

// Counts its live instances, which shows when the garbage collector or the closing of a state
// really destroys a script's object.
struct Dog : Animal {
  static inline int living = 0;
  explicit Dog(int legCount = 4) {
    legs = legCount;
    ++living;
  }
  ~Dog() override { --living; }
  // Not virtual, and in C++ it hides both inherited overloads. In Lua the one with a count must
  // stay reachable through a Dog, while Animal.Speak(dog) still runs the base version and gives
  // "...".
  std::string Speak() const { return "woof"; }
};

// Deliberately left out of the bindings: a script must see such an object as its nearest
// registered class, Dog.
struct Puppy : Dog {};
// Carries the handlers for calls on dead objects, which Animal and Dog go without; theirs raise an
// error instead.
struct Stone : Tracked {
  int Roll(int times) const { return times * 2; }
};

// The last two parameters are bound with the defaults 10 and "!", so Describe(1) yields "11!" and
// Describe(1, 2) yields "3!".
std::string Describe(int a, float b, std::string_view c) { return std::to_string(a + static_cast<int>(b)) + c.data(); }

// The exception's text has to come out as the Lua error message.
int Halve(int value) {
  if (value % 2 != 0) throw std::invalid_argument("odd number");
  return value / 2;
}

// Does the same as the Apply lambda, but is bound as a template argument, which lets the direct
// call path be tested with a callback.
int CallWithTwenty(const Delegate<int(int)>& function) { return function(20); }

// The binder fills in the member name with the one used at registration, so this one function
// answers "Report:x" or "Tell:y" depending on how it was reached.
std::string Report(Animal&, LuaMemberName member, std::string_view what) { return Format("{0}:{1}", member, what); }
// Sums the components, so that a result such as 7 for (1, 2, 4) proves that all three arrived.
std::string Place(Animal&, LuaMemberName member, Vector3 to) { return Format("{0}:{1}", member, to.x + to.y + to.z); }
Vector2 Scaled(Animal& animal, Vector2 size) { return size * static_cast<float>(animal.legs); }

class Lua : public testing::Test {
 protected:
  // Dog is bound ahead of its base Animal, so inheritance may not depend on the order of
  // registration.
  Lua() {
    LuaBinder lua;
    // Scripts may then create a dog with either Dog(3) or Dog.New(3).
    lua.Class<Dog, Animal>("Dog").Constructor<Dog, int>().Method<&Dog::Speak>("Speak");
    // Overload picks one signature, because the bare address of Speak would be ambiguous. Tell
    // binds Report a second time with "?" as the default for its last parameter. The vector
    // methods accept a table with x, y and z as well as separate numbers.
    lua.Class<Animal>("Animal")
        .Method<Overload<std::string() const>(&Animal::Speak)>("Speak")
        .Method<Overload<std::string(int) const>(&Animal::Speak)>("Speak")
        .Field<&Animal::legs>("legs")
        .Field<&Animal::onFed>("onFed")
        .Property("kind", [](Animal&) { return "animal"; })
        .Method<&Report>("Report")
        .Method<&Report>("Tell", "?")
        .VectorMethod<&Place>("Place")
        .VectorMethod<&Scaled>("Scaled");
    // DeadResult belongs to the method named just before it: Find answers -1 and Roll -2 once the
    // stone is gone, and Weigh, which has none, answers 0. The handler appends the first argument
    // to the member name, so Weigh(4) is recorded as "Weigh4".
    lua.Class<Stone>("Stone")
        .WhenDead(
            [](std::string_view member, LuaArgs args) { lastDeadCall = args.Format(std::string(member) + "{0}"); })
        .Method("Weigh", [](Stone&, int) { return 7; })
        .Method("Find", [](Stone&, int) { return 7; })
        .DeadResult(-1)
        .Method<&Stone::Roll>("Roll")
        .DeadResult(-2);
    lua.Enum<Mood>("Mood");
    // All Pick overloads take one argument, so the choice among them rests on type alone. The
    // property named fixed has no setter, which makes assigning to it an error.
    lua.Class("T")
        .Function<&Describe>("Describe", 10, "!")
        .Function<&Halve>("Halve")
        .Function<&CallWithTwenty>("CallWithTwenty")
        .Function("Pick", [](int) { return "int"; })
        .Function("Pick", [](float) { return "float"; })
        .Function("Pick", [](std::string_view) { return "text"; })
        .Function("Pick", [](int64_t) { return "long"; })
        .Function("Pick", [](Vector2) { return "2d"; })
        .Function("Pick", [](Vector3) { return "3d"; })
        .Function("Pick", [](Animal&) { return "animal"; })
        .Function("Int", [](int value) { return value; })
        .Function("Long", [](int64_t value) { return value; })
        .Function("ULong", [](uint64_t value) { return value; })
        .Function("Text", [](const std::string& text) { return std::pair(text, static_cast<int>(text.size())); })
        .Function("Tint", [](Color color) { return color; })
        .Function("Mood", [](Mood mood) { return mood; })
        .Function("List", [](const std::vector<Vector2>& list) { return list; })
        .Function("Map", [](const std::map<std::string, int>& map) { return map; })
        .Function("Maybe", [](int a, std::optional<int> b) { return a + b.value_or(100); })
        .Function("Legs", [](Animal* animal) { return animal ? animal->legs : -1; })
        .Function("Format", [](std::string_view format, LuaArgs args) { return args.Format(format); })
        .Function("Apply", [](const Delegate<int(int)>& function) { return function(20); })
        .Function("Throw", [] { throw std::runtime_error("native trouble"); })
        .StaticProperty(
            "level", [] { return level; }, [](int value) { level = value; })
        .StaticProperty("fixed", [] { return 3; })
        .Constant("ANSWER", 42);
    lua.Install();
  }

  // Looks at one value; cases interested in a second one wrap the call in select(2, ...).
  std::string Eval(const std::string& expression) { return state->DoString("return " + expression).ToString(); }
  LuaFunction Compile(const std::string& function) { return state->DoString("return " + function).As<LuaFunction>(); }
  // pcall returns false and then the message, and select drops the former. Code that succeeds
  // without returning a value leaves nothing to match, so the expectation on the text fails.
  std::string Failure(const std::string& code) { return Eval("select(2, pcall(function() " + code + " end))"); }
  // Passes the object as a plain Tracked pointer, so its Lua class has to be found from its
  // dynamic type.
  void SetGlobal(const char* name, Tracked* object) { Compile("function(k, v) _G[k] = v end").Call(name, object); }
  // Whatever a test did, errors included, must leave the Lua stack balanced. A test may have
  // closed the state, and then there is nothing to measure.
  void TearDown() override { EXPECT_EQ(state ? lua_gettop(state->lua()) : 0, 0); }

  // Static so that the captureless accessors can reach it. It is not put back after a test: the
  // one that stores 9 leaves 9 behind.
  static inline int level = 1;
  static inline std::string lastDeadCall;
  // Declared before the state, so it is destroyed after it and the reader never looks into a dead
  // map. The transparent comparison allows lookup by string_view without building a string.
  std::map<std::string, std::string, std::less<>> files;
  // Optional so that a test can close the state early or put a new one in its place. The reader
  // reports an unknown name as nullopt, which turns into a load error.
  std::optional<LuaState> state{std::in_place, [this](std::string_view name) {
                                  const auto file = files.find(name);
                                  return file == files.end() ? std::nullopt : std::optional(file->second);
                                }};
};

using Case = std::pair<const char*, const char*>;

// Numbers are cut towards zero and clamped to the target's range, and NaN becomes 0. The Long case
// uses 2^53 + 1, which a double cannot hold, so it proves that 64-bit values do not pass through
// one.
TEST_F(Lua, ValuesCrossInBothDirections) {
  // Nil stands for a missing argument where there is a default: Describe(1, nil, '?') adds 10 and
  // gives "11?". Maybe(1) + Maybe(1, 2) is 101 + 3. Apply(nil) calls an empty delegate, which
  // yields 0, so that sum stays 21.
  for (const auto& [expression, result] : std::vector<Case>{
           {"T.Int(-2.9)", "-2"},
           {"T.Int('12')", "12"},
           {"T.Int(1e99)", "2147483647"},
           {"T.Int(0/0)", "0"},
           {"T.Int(7LL)", "7"},
           {"T.Long(9007199254740993LL)", "9007199254740993LL"},
           {"T.ULong(-1)", "18446744073709551615ULL"},
           {"select(2, T.Text('a\\0b'))", "3"},
           {"T.Text(1.5) .. T.Text(nil)", "1.5"},
           {"T.Tint{r = 0, g = 0.5, b = 0}.g + T.Tint{r = 0, g = 0, b = 0}.a", "1.5"},
           {"T.Mood(5)", "Angry"},
           {"T.Mood(9)", "9"},
           {"rawequal(T.Mood(Mood.Angry), Mood.Angry) and Mood.Angry:ToInt()", "5"},
           {"T.List{{x = 1, y = 2}, {x = 3, y = 4}}[2].y", "4"},
           {"T.Map{a = 1, [2] = 5, [3] = 6}['3']", "6"},
           {"T.Maybe(1) + T.Maybe(1, 2)", "104"},
           {"T.Legs(nil)", "-1"},
           {"T.Describe(1) .. T.Describe(1, 2) .. T.Describe(1, nil, '?')", "11!3!11?"},
           {"T.Format('{0:D2} {1} {2}{3} {4}', 7, 1.5, nil, 8LL, Mood.Calm)", "07 1.5 8 Calm"},
           {"T.Apply(function(n) return n + 1 end) + T.Apply(nil)", "21"},
           {"coroutine.wrap(function() return T.Apply(T.Int) end)()", "20"},
           {"T.ANSWER + T.fixed", "45"},
       }) {
    EXPECT_EQ(Eval(expression), result) << expression;
  }
}

// A whole number goes to int and 1.5 to float. The string '1' stays text, although T.Int would
// accept a numeric string. Tables are told apart by whether they have a z.
TEST_F(Lua, OverloadsGoByCountThenByType) {
  for (const auto& [expression, result] : std::vector<Case>{
           {"T.Pick(1)", "int"},
           {"T.Pick(1.5)", "float"},
           {"T.Pick('1')", "text"},
           {"T.Pick(nil)", "text"},
           {"T.Pick(1LL)", "long"},
           {"T.Pick{x = 1, y = 2}", "2d"},
           {"T.Pick{x = 1, y = 2, z = 3}", "3d"},
           {"T.Pick(Dog(3))", "animal"},
           {"Dog.New(3):Speak()", "woof"},
           {"Dog.New(3):Speak(2)", "2 times"},
           {"Animal.Speak(Dog(3))", "..."},
       }) {
    EXPECT_EQ(Eval(expression), result) << expression;
  }
}

TEST_F(Lua, AMemberCanBeToldItsNameAndTakeAVectorAsNumbers) {
  for (const auto& [expression, result] : std::vector<Case>{
           {"Dog(3):Report('x')", "Report:x"},
           {"Animal.Report(Dog(3), 'x')", "Report:x"},
           {"Dog(3):Tell() .. Dog(3):Tell('y')", "Tell:?Tell:y"},
           {"Dog(3):Place{x = 1, y = 2, z = 3}", "Place:6"},
           {"Dog(3):Place(1, 2, 4)", "Place:7"},
           {"Dog(3):Scaled(1, 2).y + Dog(3):Scaled{x = 1, y = 2}.y", "12"},
       }) {
    EXPECT_EQ(Eval(expression), result) << expression;
  }
  // The name takes no argument, so the positions of the others stay those that the script sees.
  EXPECT_THAT(Failure("Dog(3):Report({})"), HasSubstr("bad argument #2 to Animal.Report"));
  // The object itself is argument 1 and x is argument 2, so the faulty y is reported as #3 even
  // though the native function takes a single vector.
  EXPECT_THAT(Failure("Dog(3):Place(1, 'a', 3)"), HasSubstr("bad argument #3 to Animal.Place"));
}

// Each round raises an error inside a callback, catches it and then runs a loop long enough for
// LuaJIT to compile. The numbers 1 to 200 add up to 20100, and three rounds make 60300; another
// sum would mean the error had upset the running code.
TEST_F(Lua, CompiledCodeGoesOnInACoroutineThatCaughtACallbacksError) {
  EXPECT_EQ(Eval(R"(coroutine.wrap(function()
    local sum = 0
    for _ = 1, 3 do
      pcall(T.Apply, error)
      for i = 1, 200 do sum = sum + i end
    end
    return sum
  end)())"),
            "60300");
}

// Besides wrong types, this covers yielding across a native call and a function that calls itself
// through Apply, which has to end in a Lua error before the native stack runs out.
TEST_F(Lua, MistakesAreLuaErrorsThatSayWhatIsWrong) {
  for (const auto& [code, message] : std::vector<Case>{
           {"T.Int()", "invalid arguments to method: T.Int"},
           {"T.Int(1, 2)", "invalid arguments to method: T.Int"},
           {"T.Pick(true)", "invalid arguments to method: T.Pick"},
           {"T.Int(nil)", "bad argument #1 to T.Int (number expected, got nil)"},
           {"T.Int(require('ffi').new('char[1]'))", "number expected, got cdata"},
           {"T.Describe(1, 2, {})", "#3 to T.Describe (string expected, got table)"},
           {"T.Tint{r = 1}", "field 'g' is not a number"},
           {"T.List{1}", "bad argument to T.List (table expected, got number)"},
           {"T.Legs(io.stdout)", "Animal expected, got userdata"},
           {"T.Legs(Mood.Calm)", "Animal expected, got userdata"},
           {"Stone.Weigh(Dog(1), 1)", "Stone expected, got Dog"},
           {"Dog.Speak(nil)", "invalid arguments to method: Dog.Speak"},
           {"Dog(1).kind = 1", "Dog.kind cannot be set"},
           {"T.fixed = 1", "T.fixed cannot be set"},
           {"Mood.Calm.ToInt(1)", "enumeration value expected"},
           {"T.Throw()", "native trouble"},
           {"T.Apply(function() error('inner') end)", "inner"},
           {"coroutine.wrap(function() T.Apply(coroutine.yield) end)()", "yield"},
           {"local function f() return T.Apply(f) end f()", "nested too deeply"},
       }) {
    EXPECT_THAT(Failure(code), HasSubstr(message)) << code;
  }
}

TEST_F(Lua, AnObjectIsOneUserdataOfItsMostDerivedClassUntilItIsReused) {
  Puppy puppy;
  SetGlobal("a", &puppy);
  // Handing over the same object twice must give the same userdata, otherwise the rawequal below
  // fails.
  SetGlobal("b", &puppy);
  EXPECT_EQ(Eval("rawequal(a, b) and a:Speak()"), "woof");
  // Field writes go through to the native object, and a method that a script adds to the class
  // table is found by existing objects.
  state->DoString("a.legs = 3; T.level = 9; function Dog:Twice() return self.legs * 2 end");
  EXPECT_EQ(puppy.legs, 3);
  EXPECT_EQ(level, 9);
  EXPECT_EQ(Eval("a:Twice()"), "6");

  // The object lives on, but handles given out earlier are dead from here. The next hand-over
  // makes a new userdata, so a and b differ.
  puppy.ExpireHandles();
  SetGlobal("b", &puppy);
  EXPECT_EQ(Eval("a ~= b and b.legs"), "3");
  // A method call, a field read and use as an argument each have to notice the dead handle.
  for (const char* code : {"a:Speak()", "return a.legs", "T.Legs(a)"}) {
    EXPECT_THAT(Failure(code), HasSubstr("the Dog has been destroyed")) << code;
  }
}

TEST_F(Lua, AClassMayAnswerForItsDeadObjects) {
  // The temporary owner dies at the end of this statement, so the global is left holding a handle
  // to a destroyed stone.
  SetGlobal("stone", std::make_unique<Stone>().get());
  EXPECT_EQ(Eval("stone:Weigh(4)"), "0");
  EXPECT_EQ(lastDeadCall, "Weigh4");
  EXPECT_EQ(Eval("stone:Find(4)"), "-1");
}

// A member with one target and no defaults is called without the dispatcher, and must answer all the same.
TEST_F(Lua, ADirectlyCalledMemberAnswersAsTheDispatcherWould) {
  // Messages are compared whole below, so the direct path may add nothing to them. The last case
  // raises with level 0, which leaves out the position, and looks at the first five characters
  // alone.
  Stone stone;
  SetGlobal("stone", &stone);
  for (const auto& [expression, result] : std::vector<Case>{
           {"T.Halve(8)", "4"},
           {"T.Halve(8.9)", "4"},
           {"stone:Roll(3)", "6"},
           {"select(2, pcall(T.Halve, 3))", "odd number"},
           {"select(2, pcall(T.Halve, nil))", "bad argument #1 to T.Halve (number expected, got nil)"},
           {"select(2, pcall(T.Halve))", "invalid arguments to method: T.Halve"},
           {"select(2, pcall(T.Halve, 2, 4))", "invalid arguments to method: T.Halve"},
           {"select(2, pcall(stone.Roll, {}, 1))", "bad argument #1 to Stone.Roll (Stone expected, got table)"},
           {"T.CallWithTwenty(function(n) return n + 1 end)", "21"},
           {"(select(2, pcall(T.CallWithTwenty, function() error('inner', 0) end))):sub(1, 5)", "inner"},
       }) {
    EXPECT_EQ(Eval(expression), result) << expression;
  }
  SetGlobal("gone", std::make_unique<Stone>().get());
  EXPECT_EQ(Eval("gone:Roll(5)"), "-2");
  EXPECT_EQ(lastDeadCall, "Roll5");
}

TEST_F(Lua, AConstructedObjectLivesAsLongAsTheScriptHoldsIt) {
  state->DoString("kept = Dog(1); Dog(2)");
  // The unnamed dog has no holder, so a full collection destroys it, while the global keeps the
  // other alive.
  state->CollectGarbage();
  EXPECT_EQ(Dog::living, 1);
  state.reset();
  EXPECT_EQ(Dog::living, 0);
}

TEST_F(Lua, CallbacksComeBackCallableAndCompareByFunction) {
  Dog first, second;
  SetGlobal("a", &first);
  SetGlobal("b", &second);
  // b.onFed is read back from a.onFed, so it has to be callable from Lua as well as assignable.
  // One call here and one from native code make 2.
  state->DoString("fed = 0; local function f() fed = fed + 1 end; a.onFed = f; b.onFed = a.onFed; b.onFed()");
  first.onFed();
  EXPECT_EQ(Eval("fed"), "2");
  EXPECT_EQ(first.onFed, second.onFed);
}

TEST_F(Lua, ReferencesHoldTheirValuesAndGoInertWithTheState) {
  // Weak values do not keep the table alive, so whether watch[1] survives a collection depends on
  // the native reference alone.
  state->DoString("watch = setmetatable({}, {__mode = 'v'})");
  auto table = state->DoString("watch[1] = setmetatable({}, {__index = {n = 4}}) return watch[1]").As<LuaTable>();
  state->CollectGarbage();
  // Reading honours __index, as the table has no n of its own. Asking for the wrong type gives an
  // empty reference, not an error.
  EXPECT_EQ(table["n"].As<int>(), 4);
  EXPECT_FALSE(table["n"].As<LuaTable>());
  EXPECT_EQ(table, state->DoString("return watch[1]"));
  table = nullptr;
  state->CollectGarbage();
  EXPECT_EQ(Eval("watch[1]"), "nil");

  const LuaFunction function = Compile("function() return 1 end");
  // The finalizer runs while the state is closing and calls native functions, one of which takes a
  // callback, so the bindings must still work at that point.
  state->DoString("last = newproxy(true); getmetatable(last).__gc = function() T.Apply(print) T.Long(1) end");
  state.reset();
  EXPECT_EQ(function.Invoke<int>(), 0);
  // A reference into the old state must not come alive again when a new state takes its place.
  state.emplace(nullptr);
  EXPECT_FALSE(function);
}

TEST_F(Lua, ErrorsReachNativeCallersWithATraceback) {
  const LuaFunction failing = Compile("function() local function deep() error('boom') end deep() end");
  EXPECT_THAT([&] { failing.Call(); }, ThrowsMessage<LuaError>(AllOf(HasSubstr("boom"), HasSubstr("'deep'"))));
  // With this metatable even looking up a missing global raises, and Find has to deliver that as a
  // LuaError. Going deeper into a number such as T.ANSWER just finds nothing.
  state->DoString("setmetatable(_G, {__index = function(_, name) error('no global ' .. name) end})");
  EXPECT_THAT([&] { state->Find("A.b"); }, ThrowsMessage<LuaError>(HasSubstr("no global A")));
  EXPECT_FALSE(state->Find("T.ANSWER.digits.first"));
}

TEST_F(Lua, EveryScriptComesFromTheReader) {
  // The reader searches the map on each request, so filling it after the state was created is
  // early enough.
  files = {{"a/b", "return ... .. debug.getinfo(1).source"}, {"c.lua", "return 1, 2"}, {"bad", "return +"}};
  // The dots of a module name become slashes for the reader and for the chunk's source, while the
  // chunk itself still receives "a.b".
  EXPECT_EQ(Eval("require 'a.b'"), "a.b@a/b");
  EXPECT_EQ(Eval("select(2, dofile 'c.lua') + loadfile('c.lua')()"), "3");
  for (const char* code : {"require 'x.y'", "dofile 'x/y'", "loadfile 'x/y'"}) {
    EXPECT_THAT(Failure(code), HasSubstr("load lua file failed：x/y")) << code;
  }
  EXPECT_THAT(Failure("require 'bad'"), HasSubstr("bad:1:"));
  EXPECT_THAT([&] { state->DoFile("main.lua"); }, ThrowsMessage<LuaError>("load lua file failed：main.lua"));
}

TEST_F(Lua, TheCommonModulesWorkAndPrintIsLogged) {
  state->OpenCommonModules();
  const LogCapture log;
  // The failed decode returns nil and a message, but in the middle of an argument list only the
  // nil remains. The lpeg match gives 3, the position after "ab".
  state->DoString(R"(print(require("cjson").encode{1}, require("cjson.safe").decode("{"),
                           require("lpeg").P("ab"):match("abc"), require("bit").bor(1, 2),
                           require("socket.core").gettime() > 0))");
  EXPECT_THAT(log.lines(), testing::ElementsAre("[1]\tnil\t3\t3\ttrue"));
}

}  // namespace
}  // namespace vostrel
