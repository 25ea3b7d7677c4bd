// Routines on a stepped clock: waits, nesting, stopping with their node, time scale.
#include "engine/scene/routine.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/headless_host.h"

namespace wg {
namespace {

// Runs coroutines on a node while the host's clock moves in fixed steps of 0.1 s, so that each
// wait ends on a known frame. StartRoutine runs the body at once up to its first real wait, and
// later steps resume it. The routines report through pointers to the test's locals, which must
// therefore live as long as the routine may run. A handle tells whether a routine is still
// running, stops it, or lets another routine wait for it.
constexpr float kDt = 0.1f;

// Writes one entry after each kind of wait, so the log's length shows how far the routine has
// come.
Routine Record(std::vector<std::string>* log) {
  log->push_back("start");
  co_await NextFrame();
  log->push_back("next frame");
  co_await Wait(0.5f);
  log->push_back("half second");
  co_await WaitFrames(2);
  log->push_back("two frames");
}

TEST(Routines, RunAtOnceToTheFirstWaitThenResumeInLaterFrames) {
  HeadlessHost host;
  std::vector<std::string> log;
  Node* n = host.Root().AddChild("N");
  auto h = n->StartRoutine(Record(&log));
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  host.StepFrames(1, kDt);
  EXPECT_EQ(log.back(), "next frame");
  // The wait began at 0.1 s and ends at 0.6 s; these four frames only reach 0.5 s, so the log
  // keeps its two entries.
  host.StepFrames(4, kDt);
  EXPECT_EQ(log.size(), 2u);
  host.StepFrames(1, kDt);
  EXPECT_EQ(log.back(), "half second");
  host.StepFrames(2, kDt);
  EXPECT_EQ(log.back(), "two frames");
  EXPECT_FALSE(h.IsRunning());
}

Routine Child(int* steps) {
  co_await Wait(0.2f);
  ++*steps;
}
Routine Parent(int* steps, bool* after) {
  co_await Child(steps);
  co_await Child(steps);
  *after = true;
}
Routine Immediate(int* steps) {
  ++*steps;
  co_return;
}
Routine ParentOfImmediate(int* steps, bool* after) {
  co_await Immediate(steps);
  *after = true;
}

TEST(Routines, AwaitingAChildResumesWhenItEndsAndAFinishedChildDoesNotSuspend) {
  HeadlessHost host;
  Node* n = host.Root().AddChild("N");
  int steps = 0;
  bool after = false;
  n->StartRoutine(Parent(&steps, &after));
  // Each child waits two frames. The second child starts in the frame the first one ends, so both
  // are done after four frames, not five.
  host.StepFrames(2, kDt);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(after);
  host.StepFrames(2, kDt);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(after);  // resumed in the same frame the child ended

  int s2 = 0;
  bool a2 = false;
  n->StartRoutine(ParentOfImmediate(&s2, &a2));
  // No step has run: the child ended without waiting, so the parent reached its end inside
  // StartRoutine.
  EXPECT_TRUE(a2);
}

// Lives inside the coroutine frame of an endless loop, so its destructor can run only when that
// frame is destroyed from outside.
struct Flag {
  bool* destroyed;
  ~Flag() { *destroyed = true; }
};
Routine Forever(bool* destroyed, int* ticks) {  // NOLINT(readability-non-const-parameter): Flag writes it
  Flag flag{destroyed};
  while (true) {
    co_await NextFrame();
    ++*ticks;
  }
}

TEST(Routines, StopWhenTheirNodeIsDestroyedDeactivatedOrStopped) {
  HeadlessHost host;
  bool destroyedA = false, destroyedB = false, destroyedC = false;
  int ticksA = 0, ticksB = 0, ticksC = 0;
  Node* a = host.Root().AddChild("A");
  Node* b = host.Root().AddChild("B");
  Node* c = host.Root().AddChild("C");
  a->StartRoutine(Forever(&destroyedA, &ticksA));
  b->StartRoutine(Forever(&destroyedB, &ticksB));
  auto hc = c->StartRoutine(Forever(&destroyedC, &ticksC));
  host.StepFrames(2, kDt);
  a->Destroy();
  // Switching a node off ends its routines for good rather than pausing them, as the reactivation
  // below shows.
  b->SetActive(false);
  hc.Stop();
  host.StepFrames(3, kDt);
  EXPECT_EQ(ticksA, 2);
  EXPECT_EQ(ticksB, 2);
  EXPECT_EQ(ticksC, 2);
  EXPECT_TRUE(destroyedA && destroyedB && destroyedC);  // frames destroyed: locals cleaned up
  EXPECT_FALSE(hc.IsRunning());
  b->SetActive(true);
  host.StepFrames(1, kDt);
  EXPECT_EQ(ticksB, 2);  // not restarted
}

// Both moments are read from the real clock, so the game-time wait shows how long the freeze held
// it up.
Routine WaitBoth(double* gameAt, double* realAt) {
  co_await WaitRealtime(0.3f);
  *realAt = Engine::Current()->RealTime();
  co_await Wait(0.3f);
  *gameAt = Engine::Current()->RealTime();
}

TEST(Routines, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeWaits) {
  HeadlessHost host;
  host.GetEngine().SetTimeScale(0);
  double gameAt = -1, realAt = -1;
  host.Root().AddChild("N")->StartRoutine(WaitBoth(&gameAt, &realAt));
  host.StepFrames(10, kDt);
  EXPECT_NEAR(realAt, 0.3, 1e-6);
  EXPECT_EQ(gameAt, -1);
  host.GetEngine().SetTimeScale(1);
  host.StepFrames(3, kDt);
  // The game wait began at 0.3 s but gained nothing while frozen. Its full 0.3 s runs after the
  // scale returns at 1.0 s, hence 1.3.
  EXPECT_NEAR(gameAt, 1.3, 1e-6);
}

Routine UntilFlag(const bool* flag, int* resumedFrame) {
  co_await WaitUntil([flag] { return *flag; });
  *resumedFrame = static_cast<int>(Engine::Current()->FrameCount());
}
Routine WaitOther(RoutineHandle other, bool* done) {
  co_await WaitFor(other);
  *done = true;
}

TEST(Routines, WaitUntilTestsOncePerFrameAndWaitForFollowsAnotherRoutine) {
  HeadlessHost host;
  Node* n = host.Root().AddChild("N");
  bool flag = true;  // already true: still waits for the next frame
  int frame = -1;
  auto until = n->StartRoutine(UntilFlag(&flag, &frame));
  // StartRoutine does not test the condition itself, even when it already holds.
  EXPECT_EQ(frame, -1);
  host.StepFrames(1, kDt);
  EXPECT_EQ(frame, 1);

  bool other = false;
  int frame2 = -1;
  auto waited = n->StartRoutine(UntilFlag(&other, &frame2));
  bool done = false;
  n->StartRoutine(WaitOther(waited, &done));
  host.StepFrames(3, kDt);
  EXPECT_FALSE(done);
  other = true;
  host.StepFrames(1, kDt);
  // One frame is enough for both: the awaited routine sees the flag and ends, and its waiter
  // resumes in that same frame.
  EXPECT_TRUE(done);
}

TEST(Routines, AreRefusedOnAnInactiveNode) {
  HeadlessHost host;
  Node* n = host.Root().AddChild("N");
  n->SetActive(false);
  std::vector<std::string> log;
  auto h = n->StartRoutine(Record(&log));
  // Calling Record only creates the routine. Its body runs when it is started, so a refused start
  // leaves not even the first entry.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
}  // namespace wg
