#include "engine/loop/routine.h"

#include <thread>

#include <gmock/gmock.h>

#include "engine/base/scope_exit.h"
#include "engine/loop/random.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

struct Host : Component {};

class Routines : public testing::Test {
 protected:
  void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::frameCount())); }

  template <class Wait>
  Routine NoteAfter(Wait wait, std::string what) {
    co_await wait;
    Note(what);
  }

  Routine Guarding(Action inside) {
    const ScopeExit guard([this] { Note("released"); });
    co_await NextFrame{};
    inside();
    Note("ran on");
    co_await NextFrame{};
    Note("resumed");
  }

  Routine Nesting(Routine inner) {
    try {
      co_await inner;
      Note("outer");
    } catch (const std::invalid_argument&) {
      Note("caught");
    }
  }

  static Host* NewHost() { return SceneObject::Create("host")->AddComponent<Host>(); }

  Host* host = NewHost();
  std::vector<std::string> notes;
  LogCapture log;
};

TEST_F(Routines, WaitsEndInTheFramesOrder) {
  Time::SetFixedDeltaTime(0.1f);
  const RoutineHandle slow = StartRoutine(host, NoteAfter(Seconds{0.2f}, "seconds"));
  StartRoutine(host, NoteAfter(slow, "joined"));
  StartRoutine(host, NoteAfter(EndOfFrame{}, "end"));
  StartRoutine(host, NoteAfter(FixedStep{}, "fixed"));
  StartRoutine(host, Nesting(NoteAfter(NextFrame{}, "frame")));
  const auto operation = std::make_shared<AsyncOperation>();
  StartRoutine(host, NoteAfter(operation, "operation"));
  RunFrames(3);
  operation->Complete();
  RunFrames(5);
  EXPECT_THAT(notes, ElementsAre("frame@1", "outer@1", "end@1", "fixed@3", "operation@4", "seconds@6", "joined@6"));
  EXPECT_FALSE(slow);
}

TEST_F(Routines, AtTimeScaleZeroOnlyFramesGoOn) {
  Time::SetTimeScale(0);
  StartRoutine(host, NoteAfter(Seconds{1}, "seconds"));
  StartRoutine(host, NoteAfter(FixedStep{}, "fixed"));
  StartRoutine(host, NoteAfter(NextFrame{}, "frame"));
  RunSeconds(3.5f);
  EXPECT_THAT(notes, ElementsAre("frame@1"));
  EXPECT_EQ(Time::steadyMilliseconds(), 3500);
  Time::SetTimeScale(2);
  RunSeconds(1);
  EXPECT_THAT(notes, ElementsAre("frame@1", "fixed@106", "seconds@120"));
}

TEST_F(Routines, EndFromInsideByEveryRoadAndTheOthersRun) {
  RoutineHandle handle;
  const Action roads[] = {
      [&] { StopRoutine(handle); },
      [&] { DestroyNow(host); },
      [&] { DestroyNow(host->object()); },
      [&] { Destroy(host->object()); },
      [&] { host->object()->SetActive(false); },
  };
  for (const Action& road : roads) {
    notes.clear();
    const std::string now = std::to_string(Time::frameCount() + 1);
    host = NewHost();
    handle = StartRoutine(host, Nesting(Guarding(road)));
    StartRoutine(NewHost(), NoteAfter(NextFrame{}, "other"));
    RunFrames(3);
    EXPECT_THAT(notes, testing::UnorderedElementsAre("ran on@" + now, "released@" + now, "other@" + now));
    EXPECT_FALSE(handle);
    StopRoutine(handle);
  }
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Routines, SurviveDisablingButNeedAnActiveObject) {
  StartRoutine(host, NoteAfter(NextFrame{}, "disabled"));
  host->SetEnabled(false);
  RunFrames();
  host->object()->SetActive(false);
  EXPECT_FALSE(StartRoutine(host, NoteAfter(NextFrame{}, "inactive")));
  RunFrames();
  EXPECT_THAT(notes, ElementsAre("disabled@1"));
  EXPECT_EQ(log.errors().size(), 1);
}

TEST_F(Routines, AnExceptionReachesTheOuterRoutineOrElseTheLog) {
  StartRoutine(host, Nesting(Guarding([] { throw std::invalid_argument("handled"); })));
  StartRoutine(host, Nesting(Guarding([] { throw std::runtime_error("loose"); })));
  RunFrames(2);
  EXPECT_THAT(notes, ElementsAre("released@1", "caught@1", "released@1"));
  EXPECT_THAT(log.errors(), ElementsAre("runtime_error: loose"));
}

TEST(Background, ReportsInOrderInTheNextFixedFrame) {
  const LogCapture log;
  std::vector<int> reports;
  RunInBackground([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, [&] { reports.push_back(1); });
  RunInBackground([] { throw std::runtime_error("failed"); }, [&] { reports.push_back(2); });
  PostToMainThread([&] { PostToMainThread([&] { reports.push_back(3); }); });
  RunFrames();
  EXPECT_THAT(reports, ElementsAre(1, 2));
  RunFrames();
  EXPECT_THAT(reports, ElementsAre(1, 2, 3));
  EXPECT_EQ(log.Count("failed"), 1);
}

TEST(Random, RepeatsWithItsSeedAndKeepsItsBounds) {
  const auto draw = [] {
    Random::Seed(7);
    std::vector<int> numbers(200);
    for (int& number : numbers) number = Random::Range(-1, 2);
    return numbers;
  };
  const std::vector<int> numbers = draw();
  EXPECT_EQ(numbers, draw());
  EXPECT_THAT(std::set(numbers.begin(), numbers.end()), ElementsAre(-1, 0, 1));
  EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
}  // namespace vostrel
