/*
 * Runs jobs on up to two worker threads and hands their reports back to the thread that calls
 * `Report`. `_jobs` owns each job from `Add` until it is reported, and `_waiting` points at those
 * no worker has taken yet. One mutex guards both, but work and reports run outside it.
 */
#include "engine/loop/async.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/loop/time.h"

namespace vostrel {
namespace {

constexpr size_t kWorkerCount = 2;

class Background {
 public:
  // A program that never runs to its quit must still not exit under a worker.
  Background() { std::atexit(&StopBackgroundWork); }

  void Add(Action work, Action report) {
    const std::lock_guard lock(_mutex);
    if (_stopping) return;
    const bool hasWork = static_cast<bool>(work);
    // A job without work is born finished, so it passes the workers by and the next `Report` takes
    // it.
    Job& job = _jobs.emplace_back(Job{std::move(work), std::move(report), !hasWork});
    if (!hasWork) return;
    _waiting.push_back(&job);
    if (_workers.size() < kWorkerCount) _workers.emplace_back([this] { Work(); });
    _workAdded.notify_one();
  }

  void Report() {
    std::list<Job> finished;
    {
      std::unique_lock lock(_mutex);
      // Waiting for all work here keeps thread speed from deciding which frame a report falls in.
      if (Time::isFixedClock()) _workFinished.wait(lock, [this] { return _waiting.empty() && _running == 0; });
      for (auto next = _jobs.begin(); next != _jobs.end();) {
        // `next` moves on before the splice, which would otherwise carry the iterator into
        // `finished`. Jobs still at work stay behind.
        if (const auto job = next++; job->finished) finished.splice(finished.end(), _jobs, job);
      }
    }
    // The lock is released by now, so a report may add jobs; those wait for a later call.
    for (const Job& job : finished) Guarded(job.report);
  }

  void Stop() {
    {
      const std::lock_guard lock(_mutex);
      _stopping = true;
      _waiting.clear();
    }
    _workAdded.notify_all();
    // Joined without the lock, because a worker in the middle of a job needs it to finish. A
    // second `Stop` finds no workers left.
    for (std::thread& worker : _workers) worker.join();
    _workers.clear();
  }

 private:
  struct Job {
    Action work;
    Action report;
    bool finished;
  };

  void Work() {
    std::unique_lock lock(_mutex);
    while (true) {
      _workAdded.wait(lock, [this] { return _stopping || !_waiting.empty(); });
      if (_stopping) return;
      Job& job = *_waiting.front();
      _waiting.pop_front();
      ++_running;
      lock.unlock();
      // `job` stays valid without the lock: list nodes do not move, and `Report` removes only
      // finished jobs.
      Guarded(job.work);
      lock.lock();
      --_running;
      job.finished = true;
      _workFinished.notify_one();
    }
  }

  std::mutex _mutex;
  std::condition_variable _workAdded;
  std::condition_variable _workFinished;
  std::list<Job> _jobs;
  std::deque<Job*> _waiting;
  std::vector<std::thread> _workers;
  int _running = 0;
  bool _stopping = false;
};

}  // namespace

void AsyncOperation::WhenDone(Action callback) {
  if (_done) {
    PostToMainThread(std::move(callback));
  } else {
    _waiting.push_back(std::move(callback));
  }
}

void AsyncOperation::Complete() {
  // Set before the callbacks run, so a `WhenDone` from inside one is posted instead of joining a
  // list already taken.
  _done = true;
  for (const Action& callback : std::exchange(_waiting, {})) Guarded(callback);
}

void RunInBackground(Action work, Action report) { Immortal<Background>().Add(std::move(work), std::move(report)); }
void PostToMainThread(Action action) { Immortal<Background>().Add(nullptr, std::move(action)); }
void ReportFinishedWork() { Immortal<Background>().Report(); }
void StopBackgroundWork() { Immortal<Background>().Stop(); }

}  // namespace vostrel
