/*
 * Checks the order in which EventMgr runs its subscribers, and what happens when they repeat,
 * fail, die or change the bus during a delivery. Each subscriber adds a letter or digit to the
 * shared string `calls`, so a text such as "ab0f" tells who ran and in what order. The EventBus
 * fixture starts with a and b subscribed to one id and captures the log. The ConvertingRaise tests
 * raise as scripts do, with numbers that take the types recorded from typed subscriptions.
 */
#include "events/event_mgr.h"

#include <stdexcept>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kId = 9001;
constexpr int kOtherId = 9002;

std::string calls;

/// Raises the event and answers with the names of the listeners that ran.
std::string Raise(int evId = kId) {
  calls.clear();
  EventMgr::Notify(evId);
  return calls;
}

/// Writes its name down at every event, and does `once` at the first.
struct Listener : Tracked {
  explicit Listener(char letter) : name(letter) {}
  void Join(int evId = kId) { EventMgr::Register<&Listener::OnEvent>(evId, this); }
  void Leave(int evId = kId) { EventMgr::UnRegister<&Listener::OnEvent>(evId, this); }
  void OnEvent() {
    calls += name;
    // `once` is emptied before it runs, so a raise nested inside it does not run it again.
    // Listeners without one rely on an empty Action doing nothing when called.
    std::exchange(once, nullptr)();
  }

  char name;
  Action once;
};

void FreeListener() { calls += 'f'; }

/// Takes any arguments, as a script does.
struct Untyped : EventSubscriber {
  void Call(int, EventArgs args) override { calls += std::to_string(args.size()); }
  // Any two objects of this class are equal, derived ones included, so a fresh one can withdraw a
  // registered one.
  bool Equals(const EventSubscriber& other) const override { return dynamic_cast<const Untyped*>(&other); }
  std::string ToString() const override { return "untyped"; }
};

class EventBus : public testing::Test {
 protected:
  EventBus() {
    a.Join();
    b.Join();
  }

  LogCapture log;
  Listener a{'a'}, b{'b'}, c{'c'};
};

TEST_F(EventBus, EveryKindOfSubscriberRunsInOrderUntilAnEqualOneIsWithdrawn) {
  EventMgr::Register(kId, std::make_unique<Untyped>());
  EventMgr::Register<FreeListener>(kId);
  EXPECT_EQ(Raise(), "ab0f");
  EXPECT_EQ(Raise(kOtherId), "");

  // Equality goes by target: this Delegate withdraws what Join registered through a template
  // argument.
  EventMgr::UnRegister(kId, Delegate(&a, &Listener::OnEvent));
  EventMgr::UnRegister(kId, &FreeListener);
  c.Leave();
  c.Leave(kOtherId);
  EXPECT_EQ(Raise(), "b0");
  EventMgr::UnRegister(kId, std::make_unique<Untyped>());
  EXPECT_EQ(Raise(), "b");
  EXPECT_THAT(log.lines(), ElementsAre());
}

TEST_F(EventBus, RepeatedSubscriptionIsRefusedByName) {
  a.Join();
  EventMgr::Register<FreeListener>(kId);
  EventMgr::Register<FreeListener>(kId);
  EXPECT_EQ(Raise(), "abf");
  EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("Repeat register event 9001, handler:Class:Listener Method:OnEvent"),
                                       HasSubstr("Method:FreeListener")));
}

TEST_F(EventBus, SubscriberThatWithdrawsItselfAndThrowsIsLoggedAndTheOthersRun) {
  a.once = [&] {
    a.Leave();
    throw std::runtime_error("broken");
  };
  EXPECT_EQ(Raise(), "ab");
  EXPECT_EQ(Raise(), "b");
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("[EventMgr] Failed to notify event[9001], handler:Class:Listener "
                                                  "Method:OnEvent, runtime_error:broken Stacktrace:")));
}

TEST_F(EventBus, ChangesDuringADeliveryApplyInOrderAtItsEnd) {
  struct Case {
    const char* what;
    Action change;
    const char* during;
    const char* after;
  };
  // Additions wait for the end of the outermost delivery, but a subscriber withdrawn by itself is
  // skipped at once. In the last case a runs, the nested raise skips a, runs b and does not reach
  // c yet, then the outer raise runs b: "abb", and "bc" afterwards. Dropping the id or everything
  // lets the running delivery finish, so b still runs.
  const Case cases[] = {
      {"withdraw a later one", [&] { b.Leave(); }, "a", "a"},
      {"add one", [&] { c.Join(); }, "ab", "abc"},
      {"add and withdraw", [&] { c.Join(), c.Leave(); }, "ab", "ab"},
      {"repeat and withdraw", [&] { b.Join(), b.Leave(); }, "a", "a"},
      {"withdraw and add", [&] { a.Leave(), a.Join(); }, "ab", "ba"},
      {"add and drop the id", [&] { c.Join(), EventMgr::UnRegisterId(kId); }, "ab", ""},
      {"drop all and add", [&] { EventMgr::UnRegisterAll(), c.Join(); }, "ab", "c"},
      {"raise again", [&] { a.Leave(), c.Join(), EventMgr::Notify(kId); }, "abb", "bc"},
  };
  for (const Case& test : cases) {
    EventMgr::UnRegisterAll();
    a.Join();
    b.Join();
    a.once = test.change;
    EXPECT_EQ(Raise(), test.during) << test.what;
    EXPECT_EQ(Raise(), test.after) << test.what;
  }
}

TEST_F(EventBus, PendingOperationThatFailsIsLoggedOnceAndTheRestApply) {
  struct Nameless : Untyped {
    std::string ToString() const override { throw std::runtime_error("no name"); }
  };
  EventMgr::Register(kId, std::make_unique<Untyped>());
  a.once = [&] {
    // Nameless equals the Untyped already there, so applying it is a repeat; the refusal asks for
    // its name, which throws. c must join all the same.
    EventMgr::Register(kId, std::make_unique<Nameless>());
    c.Join();
  };
  EXPECT_EQ(Raise(), "ab0");
  EXPECT_EQ(Raise(), "ab0c");
  EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("no name")));
}

TEST_F(EventBus, SubscriptionEndsWithItsOwner) {
  auto doomed = std::make_unique<Listener>('d');
  doomed->Join();
  a.once = [&] { doomed.reset(); };
  EXPECT_EQ(Raise(), "ab");

  // Expired handles end the subscription though a itself lives on; joining again puts it behind b.
  a.ExpireHandles();
  EXPECT_EQ(Raise(), "b");
  a.Join();
  EXPECT_EQ(Raise(), "ba");
  EXPECT_THAT(log.lines(), ElementsAre());
}

TEST_F(EventBus, DroppedCallbackMayUseTheBusAsItDies) {
  // A shared_ptr calls its deleter even for a null pointer. The callback holds the only reference,
  // so c joins while UnRegisterAll is dropping that callback.
  std::shared_ptr<void> onRelease(nullptr, [&](void*) { c.Join(); });
  EventMgr::Register(kId, [held = std::move(onRelease)] {});
  EventMgr::UnRegisterAll();
  EXPECT_EQ(Raise(), "c");
}

TEST_F(EventBus, CallbackOfOtherTypesFailsAtEveryRaise) {
  EventMgr::Register(kOtherId, [](int64_t) { calls += 'l'; });
  EventMgr::Register(kOtherId, [](int) { calls += 'i'; });
  // Types must match exactly, with no widening: the int64_t callback fails at both raises, the int
  // one only at the second. That makes one failure for (int) and two for (int, int).
  EventMgr::Notify(kOtherId, 1);
  EventMgr::Notify(kOtherId, 1, 2);
  EXPECT_EQ(calls, "i");
  EXPECT_EQ(log.Count("InvalidCast:the callback does not take (int)"), 1);
  EXPECT_EQ(log.Count("InvalidCast:the callback does not take (int, int)"), 2);
}

TEST_F(EventBus, ASubscriberThatChangesTheSourceDoesNotChangeTheArguments) {
  int level = 7;
  // The first subscriber frees this text during the raise, so the second sees 7 and the whole text
  // only if Notify keeps its own copies.
  auto name = std::make_unique<std::string>("a name too long to lie inside its string");
  EventMgr::Register(kOtherId, [&](int, std::string_view) {
    level = 0;
    name.reset();
  });
  EventMgr::Register(kOtherId, [](int number, std::string_view text) { calls = std::to_string(number).append(text); });
  EventMgr::Notify(kOtherId, level, *name);
  EXPECT_EQ(calls, "7a name too long to lie inside its string");
}

TEST_F(EventBus, TwelveArgumentsArriveUnchanged) {
  const uint8_t bytes[] = {1, 2};
  // 2^53 + 1 is the first whole number that a double cannot hold, so a detour through one would
  // show.
  const int64_t wide = (int64_t{1} << 53) + 1;
  EventMgr::Register(kOtherId, [&](std::string_view literal, std::string_view text, EventBytes buffer, Listener* object,
                                   int64_t big, bool flag, float real, int n1, int n2, int n3, int n4, const int& n5) {
    calls.append(literal).append(text);
    EXPECT_EQ(buffer.data(), bytes);
    EXPECT_EQ(std::tuple(object, big, flag, real, n1, n2, n3, n4, n5), std::tuple(&c, wide, true, 0.5f, 1, 2, 3, 4, 5));
  });
  EventMgr::Notify(kOtherId, "one", std::string("two"), EventBytes(bytes), &c, wide, true, 0.5f, 1, 2, 3, 4, 5);
  EXPECT_EQ(calls, "onetwo");
}

template <class T>
T Converted(double number) {
  // Stays zero when nothing is delivered, which is what the float case looks for.
  T received{};
  const Delegate handler = [&](T value) { received = value; };
  EventMgr::Register(kOtherId, handler);
  EventMgr::NotifyFromLua(kOtherId, number);
  // The handler refers to a local variable, so it must be withdrawn before the function returns.
  EventMgr::UnRegister(kOtherId, handler);
  return received;
}

TEST(ConvertingRaise, NumberTakesTheRecordedType) {
  EXPECT_EQ(Converted<double>(2.5), 2.5);
  // Numbers are cut towards zero, then wrap: -1.5 becomes -1 and so 255; 300.7 becomes 300 and so
  // 300 - 256 = 44.
  EXPECT_EQ(Converted<uint8_t>(-1.5), 255);
  EXPECT_EQ(Converted<uint8_t>(300.7), 44);
  EXPECT_EQ(Converted<int16_t>(65535), -1);
  EXPECT_EQ(Converted<int>(-2.9), -2);
  EXPECT_EQ(Converted<int64_t>(1e12), 1'000'000'000'000);
  EXPECT_EQ(Converted<uint64_t>(-1), UINT64_MAX);
  EXPECT_EQ(Converted<uint64_t>(0x1p63), uint64_t{1} << 63);
  // 0.5 is true and -1 is false: neither cutting to a whole number nor C++'s test for nonzero
  // would give both.
  EXPECT_TRUE(Converted<bool>(0.5));
  EXPECT_FALSE(Converted<bool>(-1));
  EXPECT_EQ(Converted<float>(3), 0) << "a float is not delivered";
}

TEST(ConvertingRaise, NeedsEnoughRecordedTypesAndDroppingAnIdKeepsThem) {
  LogCapture log;
  EventMgr::Register(kId, std::make_unique<Untyped>());
  // No typed callback has recorded types for this id yet, so even Untyped gets nothing, and no
  // line is logged.
  EventMgr::NotifyFromLua(kId, 1, 2);
  EXPECT_EQ(calls, "");

  EventMgr::Register(kId, [](int number, bool flag) { calls += number == 3 && flag ? "ok" : "wrong"; });
  EventMgr::NotifyFromLua(kId, 3.7, 0.5);
  EventMgr::UnRegisterId(kId);
  EventMgr::Register(kId, std::make_unique<Untyped>());
  EventMgr::NotifyFromLua(kId, 1, 2);
  EXPECT_EQ(calls, "2ok2");

  // One recorded type cannot serve two arguments; unlike an id with none, this logs an error.
  EventMgr::Register(kOtherId, [](int) { calls += "wrong"; });
  EventMgr::NotifyFromLua(kOtherId, 1, 2);
  EXPECT_EQ(calls, "2ok2");
  EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("Failed to notify event[9002, e:")));
}

}  // namespace
}  // namespace vostrel
