/*
 * Runs a probe through ResMgr::ExecuteLoadOp and records the order of its callbacks, to check that
 * a LoadOperation finishes only after what it awaits.
 */
#include "res/load/load_operation.h"

#include <gtest/gtest.h>

#include "engine/loop/async.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

/// Waits for `awaited`, if there is one, and notes its steps.
struct Probe : LoadOperation {
  bool Execute() override {
    if (awaited) BeginAsyncOp(awaited);
    return true;
  }
  void OnAsyncOpDone(AsyncOperation&) override { steps += "result "; }
  // IsDone must already hold when Finish is called; the word early would betray the wrong order.
  void Finish() override { steps += IsDone() ? "finish " : "early "; }

  std::shared_ptr<AsyncOperation> awaited;
  std::string steps;
};

Probe& Execute(std::shared_ptr<AsyncOperation> awaited) {
  Probe& op = *ObjPool::Get<Probe>();
  EXPECT_FALSE(op.isExecuted() || op.isAsyncOp());
  op.awaited = std::move(awaited);
  ResMgr::ExecuteLoadOp(op);
  return op;
}

TEST(LoadOperation, FinishesAtOnceWhenItWaitsForNothing) { EXPECT_EQ(Execute(nullptr).steps, "finish "); }

TEST(LoadOperation, FinishesWithItsOwnEngineOperationAndNotOneOfAnEarlierLoan) {
  const auto abandoned = std::make_shared<AsyncOperation>();
  const auto awaited = std::make_shared<AsyncOperation>();
  // Released while still waiting, so the pool may lend the same probe again; completing
  // `abandoned` later must not finish the new loan.
  Execute(abandoned).Release();
  const Probe& op = Execute(awaited);

  abandoned->Complete();
  EXPECT_FALSE(op.IsDone());
  awaited->Complete();
  EXPECT_EQ(op.steps, "result finish ");
}

}  // namespace
}  // namespace vostrel
