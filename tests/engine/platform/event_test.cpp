// Multicast events: subscriptions end with their handle, and dispatch tolerates changes made by handlers.
#include "engine/platform/event.h"

#include <gtest/gtest.h>

#include <optional>

namespace wg {
namespace {

// Checks how subscription handles decide whom an event calls. Subscribe returns a handle,
// destroying or resetting it removes the handler, and Invoke calls those that remain. The cases
// change the subscriptions between dispatches, from inside a handler, and after the event itself
// is gone.
TEST(Event, EveryLiveSubscriberHearsEachInvokeAndADestroyedHandleUnsubscribes) {
  Event<int, const std::string&> event;
  std::vector<std::string> heard;
  auto first = event.Subscribe([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
  {
    auto second = event.Subscribe([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
  }
  event.Invoke(2, "y");
  first.Reset();
  event.Invoke(3, "z");
  EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
  EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(Event, AHandlerRemovedByAnEarlierHandlerIsNotCalled) {
  Event<> event;
  int laterCalls = 0;
  // Optional, so that the first handler can destroy this subscription in the middle of a dispatch,
  // before its turn comes.
  std::optional<Subscription> later;
  auto first = event.Subscribe([&] { later.reset(); });
  later = event.Subscribe([&] { ++laterCalls; });
  event.Invoke();
  EXPECT_EQ(laterCalls, 0);
}

TEST(Event, AHandlerAddedDuringDispatchWaitsForTheNextInvoke) {
  Event<> event;
  int added = 0;
  std::vector<Subscription> keep;
  // Each Invoke adds one more handler: the second calls the one added by the first and adds
  // another that must wait, so added is 1, not 2.
  auto first = event.Subscribe([&] { keep.push_back(event.Subscribe([&] { ++added; })); });
  event.Invoke();
  EXPECT_EQ(added, 0);
  event.Invoke();
  EXPECT_EQ(added, 1);
}

TEST(Event, AnEventNeverSubscribedToIsSilentAndItsFirstSubscriberHearsTheNextInvoke) {
  Event<int> event;
  event.Invoke(1);
  EXPECT_EQ(event.HandlerCount(), 0u);
  std::vector<int> heard;
  {
    auto first = event.Subscribe([&](int n) { heard.push_back(n); });
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Invoke(2);
  }
  event.Invoke(3);
  // The factor 10 tells the subscribers apart: 3 reaches nobody and 4 arrives as 40.
  auto again = event.Subscribe([&](int n) { heard.push_back(10 * n); });
  event.Invoke(4);
  EXPECT_EQ(heard, (std::vector<int>{2, 40}));
}

TEST(Event, AHandleMayOutliveItsEvent) {
  Subscription handle;
  {
    Event<> event;
    handle = event.Subscribe([] {});
    EXPECT_TRUE(handle.Active());
  }
  EXPECT_FALSE(handle.Active());
  handle.Reset();  // must not touch the destroyed event
}

}  // namespace
}  // namespace wg
